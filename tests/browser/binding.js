// SPDX-License-Identifier: GPL-3.0-or-later
// The program the site serves (tibranok.js and its tibranok.wasm), driven in node through the
// functions the page calls, as the page calls them: a drill to its second stage and "Bravo !",
// a wrong answer, the calculators with a result and an error each (a typed text that JSON must
// escape among them), and "Quitter".
//   node tests/browser/binding.js build-web/build/web/tibranok.js
'use strict';
const assert = require('assert');
const path = require('path');

function gcd(a, b) {
    return b === 0 ? a : gcd(b, a % b);
}

async function main() {
    const createModule = require(path.resolve(process.argv[2]));
    const program = await createModule({});
    const call = (name, types = [], values = []) => JSON.parse(program.ccall(name, 'string', types, values));
    const typed = (box, text) => program.ccall('tibranok_typed', null, ['string', 'string'], [box, text]);
    const change = (reaction, type, control) => reaction.changes.find(([t, c]) => t === type && c === control);

    const created = call('tibranok_created', ['number'], [','.charCodeAt(0)]);
    assert.strictEqual(created.box, null);
    assert.deepStrictEqual(change(created, 'name', 'Edit1'), ['name', 'Edit1', 'numérateur du résultat', 0]);

    // Exercises until one has a result to simplify that is no whole number.
    let exercise = null;
    for (let draw = 0; draw < 200 && !exercise; ++draw) {
        const drawn = call('tibranok_new_exercise');
        const caption = (name) => Number(change(drawn, 'caption', name)?.[2]);
        const n1 = caption('Numer1');
        const d1 = caption('Denom1');
        const n2 = caption('Numer2');
        const d2 = caption('Denom2');
        const sign = change(drawn, 'caption', 'sign1')?.[2];
        if (![n1, d1, n2, d2].every(Number.isInteger) || !sign) {
            continue; // a caption unchanged from the last exercise
        }
        assert.deepStrictEqual(change(drawn, 'focus', 'Edit1'), ['focus', 'Edit1', '', 0]);
        const common = Math.max(d1, d2);
        const numer = n1 * (common / d1) + (sign === '+' ? 1 : -1) * n2 * (common / d2);
        const g = gcd(numer, common);
        if (g > 1 && numer % common !== 0) {
            exercise = {numer, common, g};
        }
    }
    assert(exercise, 'no exercise to simplify in 200 draws');

    typed('Edit1', String(exercise.numer + 1));
    typed('Edit2', String(exercise.common));
    assert.deepStrictEqual(call('tibranok_valid').box, {kind: 'message', text: 'Calcul à revoir'});

    typed('Edit1', String(exercise.numer));
    const toSimplify = call('tibranok_valid');
    assert.deepStrictEqual(toSimplify.box, {kind: 'message', text: 'Simplifiez cette fraction au maximum'});
    assert.strictEqual(toSimplify.then, true);
    assert(!change(toSimplify, 'show', 'Edit3'), 'the second stage came before its box was closed');
    // The focus moves to the box as it opens: what follows the box still waits for it.
    assert.strictEqual(call('tibranok_focus', ['string'], ['']).box, null);
    const secondStage = call('tibranok_then');
    assert(change(secondStage, 'show', 'Edit3') && change(secondStage, 'focus', 'Edit3'));
    assert.strictEqual(call('tibranok_then').changes.length, 0, 'what follows a box is done once');
    typed('Edit3', String(exercise.numer / exercise.g));
    typed('Edit4', String(exercise.common / exercise.g));
    assert.deepStrictEqual(call('tibranok_valid').box, {kind: 'message', text: 'Bravo !'});

    // The calculators.
    typed('Edit9', '6');
    typed('Edit10', '7');
    const product = call('tibranok_execute', ['number'], [0]);
    assert.deepStrictEqual(change(product, 'text', 'Edit11'), ['text', 'Edit11', '42', 0]);
    assert.deepStrictEqual(change(product, 'announce', 'Edit11'), ['announce', 'Edit11', 'le produit est 42', 0]);
    typed('Edit12', '22');
    typed('Edit13', '7');
    assert.strictEqual(change(call('tibranok_execute', ['number'], [1]), 'text', 'Edit14')[2], '3,14285714285714');
    for (const [text, error] of [['abc', "'abc' is not a valid integer value."],
        ['a"b\\c', `'a"b\\c' is not a valid integer value.`]]) {
        typed('Edit9', text);
        assert.deepStrictEqual(call('tibranok_execute', ['number'], [0]).box, {kind: 'error', text: error});
    }
    typed('Edit12', '5');
    typed('Edit13', '0');
    assert.deepStrictEqual(call('tibranok_execute', ['number'], [1]).box,
        {kind: 'error', text: 'Floating point division by zero.'});

    assert(change(call('tibranok_quit'), 'close', ''), '"Quitter" does not close the window');

    // The browser's decimal separator, as the desktop takes its locale's: one that the conversions
    // do not handle (Arabic's U+066B, a digit, a sign, a character past ASCII) falls back to ".".
    for (const [separator, quotient] of [['.', '3.14285714285714'], [',', '3,14285714285714'],
        ['\u066b', '3.14285714285714'], ['\u00b7', '3.14285714285714'], ['5', '3.14285714285714'],
        ['-', '3.14285714285714']]) {
        const other = await createModule({});
        const otherCall = (name, types = [], values = []) => JSON.parse(other.ccall(name, 'string', types, values));
        otherCall('tibranok_created', ['number'], [separator.codePointAt(0)]);
        other.ccall('tibranok_typed', null, ['string', 'string'], ['Edit12', '22']);
        other.ccall('tibranok_typed', null, ['string', 'string'], ['Edit13', '7']);
        assert.deepStrictEqual(change(otherCall('tibranok_execute', ['number'], [1]), 'text', 'Edit14'),
            ['text', 'Edit14', quotient, 0], `the separator U+${separator.codePointAt(0).toString(16)}`);
    }
    process.stdout.write('the program as the page calls it: a drill, the calculators and "Quitter" as on the desktop\n');
}

main().catch((error) => {
    process.stderr.write(`${error.stack || error}\n`);
    process.exit(1);
});
