// SPDX-License-Identifier: GPL-3.0-or-later
// The drill by mouse and keyboard: a wrong answer (and the window out of reach under its box),
// the step, the second stage, "Bravo !"; both calculators, a result and an error each; "Quitter".
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const {log, folders, Drill, mirror, openBox, eventually, readExercise, toSimplify, expectBox, firstPaint, programStarted} = require('./lib');
const {describedWhereDrawn, describedShown, tabOrder} = require('./screenreaders');

async function wholeDrill(drill, reader) {
    const page = drill.page;
    // A screen reader's press on "Nouveau calcul" (ChromeVox's or VoiceOver's activation of the
    // button, a click without a pointer) draws an exercise, as a click does.
    const before = (await mirror(page)).Edit1;
    await page.evaluate(() => document.getElementById('Button1').click());
    assert(await eventually(page, async () => (await mirror(page)).Numer1.text.trim() !== ''),
        'a screen reader\'s press on "Nouveau calcul" drew nothing');
    log(`  a screen reader's press on "Nouveau calcul": ${(await readExercise(page)).text}`);
    assert(before, 'no description of the numerator');
    // New exercises until one has two denominators and a result to simplify that is no whole
    // number, as the desktop's session with Orca plays: about one exercise in five, so 100 draws
    // all miss once in some three billion.
    let exercise = null;
    for (let draw = 0; draw < 100; ++draw) {
        await drill.click('Button1');
        const candidate = await readExercise(page);
        if (toSimplify(candidate)) {
            exercise = candidate;
            break;
        }
    }
    assert(exercise, 'no exercise to simplify in 100 draws');
    log(`  exercise ${exercise.text} = ${exercise.numer}/${exercise.common}, lowest terms ` +
        `${exercise.numer / exercise.g}/${exercise.common / exercise.g}`);
    await drill.shot('exercise');
    const step = ['Edit3', 'Edit4', 'Edit5', 'Edit6'];
    const secondStage = ['Edit7', 'Edit8'];
    await describedShown(page, {shown: ['Edit1', 'Edit2', 'more'], hidden: [...step, ...secondStage]},
        'the first stage');
    await describedWhereDrawn(drill, 'the first stage');
    await drill.audit('the first stage');
    // "Nouveau calcul" gives the focus to the result's numerator, which tells the exercise.
    await reader.expectFocus({role: 'textbox', name: 'numérateur du résultat', readonly: undefined,
        description: `${exercise.n1} sur ${exercise.d1} ${exercise.sign === '+' ? 'plus' : 'moins'} ` +
            `${exercise.n2} sur ${exercise.d2}`}, 'the new exercise');

    // A wrong answer; while its box is open, the window takes no other input.
    await drill.typeInTabOrder('Edit1', [String(exercise.numer + 1), String(exercise.common)]);
    await reader.expectFocus({role: 'textbox', name: 'dénominateur du résultat', value: String(exercise.common),
        readonly: undefined},
        'the denominator typed');
    await drill.click('valid');
    await eventually(page, async () => (await openBox(page)) !== null);
    assert.strictEqual(await openBox(page), 'Calcul à revoir');
    await drill.click('Button1'); // under the box: nothing happens
    await page.evaluate(() => document.getElementById('Button1').click());
    await drill.settled();
    assert.strictEqual((await readExercise(page)).text, exercise.text, 'the window took a click or a press under the box');
    assert(await page.evaluate(() => document.getElementById('boite').open &&
        document.elementFromPoint(...(() => {
            const rect = document.getElementById('Button1').getBoundingClientRect();
            return [rect.x + rect.width / 2, rect.y + rect.height / 2];
        })()) !== document.getElementById('Button1')), 'the window is in reach under the box');
    // Closed with the pointer.
    await drill.audit('the box "Calcul à revoir" open');
    const verdict = await reader.dialog();
    reader.say(`a dialog: ${verdict?.name}`);
    assert.deepStrictEqual(verdict, {name: 'Calcul à revoir', description: ''}, 'the verdict is no dialog');
    await expectBox(drill, 'Calcul à revoir', 'verdict-box', true);

    // The step, then the result over the common denominator: to be simplified.
    await drill.click('more');
    await reader.expectFocus({role: 'checkbox', name: "j'ai besoin d'écrire une étape", checked: 'true'},
        'the check box clicked');
    await describedShown(page, {shown: ['Edit1', 'Edit2', ...step], hidden: secondStage}, 'the step shown');
    await describedWhereDrawn(drill, 'the step shown');
    await drill.audit('the step shown');
    await drill.typeInTabOrder('Edit1', [exercise.s1, exercise.common, exercise.s2, exercise.common,
        exercise.numer, exercise.common].map(String));
    await drill.shot('step');
    await drill.click('valid');
    // The handler goes on only once the box is closed: the second stage's boxes come after it.
    const secondStageShown = async () => (await mirror(page)).Edit7.shown;
    assert(!(await secondStageShown()), 'the second stage came before its box was closed');
    await expectBox(drill, 'Simplifiez cette fraction au maximum');
    assert(await eventually(page, secondStageShown), 'the second stage did not come when its box was closed');
    // The second stage: an equivalent fraction that is not the lowest, then the lowest terms.
    if (exercise.g % 2 === 0 && exercise.g > 2) {
        await drill.type('Edit7', String(exercise.numer / 2));
        await drill.type('Edit8', String(exercise.common / 2));
        await drill.click('valid');
        await expectBox(drill, 'On peut simplifier davantage');
    }
    await describedShown(page, {shown: secondStage}, 'the second stage');
    await describedWhereDrawn(drill, 'the second stage');
    await tabOrder(drill, 'the second stage');
    await drill.audit('the second stage');
    await drill.typeInTabOrder('Edit7', [exercise.numer / exercise.g, exercise.common / exercise.g].map(String));
    await drill.shot('second-stage');
    await drill.click('valid');
    await reader.expectFocus({role: 'button', name: 'OK'}, 'the last box');
    const bravo = await reader.dialog();
    reader.say(`a dialog: ${bravo?.name}`);
    assert.strictEqual(bravo?.name, 'Bravo !');
    await expectBox(drill, 'Bravo !', 'bravo');
    await drill.click('Button1');
    await describedShown(page, {shown: ['Edit1', 'Edit2'], hidden: secondStage}, 'a new exercise after the second stage');
}

// A result box's pixels, with its start and then its end in view (Home, End; the focus then
// gone on with Tab).
async function boxPixels(drill, name) {
    const place = drill.places[name];
    const window = await drill.window();
    // The result boxes are 49 x 26, their centre the place.
    const clip = {x: window.x + place.x - 24, y: window.y + place.y - 12, width: 49, height: 26};
    const pixels = [];
    for (const key of ['Home', 'End']) {
        await drill.click(name);
        await drill.page.keyboard.press(key);
        await drill.page.keyboard.press('Tab');
        await drill.settled();
        pixels.push(await drill.page.screenshot({clip}));
    }
    return Buffer.concat(pixels);
}

// Whether a result box holds the expected text (as its description has it from the program) and
// shows a text where it showed none (BEFORE, its pixels then).
async function boxShows(drill, name, expected, before) {
    return (await mirror(drill.page))[name].text === expected && !before.equals(await boxPixels(drill, name));
}

// The calculators' result boxes take no text from any of the browser's ways of typing: keys,
// the text an on-screen keyboard inserts, paste. Each keeps the result it shows (SHOWN), in its
// description and in its pixels.
async function resultBoxesRefuseTyping(drill, shown) {
    const page = drill.page;
    await page.evaluate(() => navigator.clipboard?.writeText('99').catch(() => {}));
    for (const [name, text] of Object.entries(shown)) {
        const place = drill.places[name];
        const window = await drill.window();
        const clip = {x: window.x + place.x - 24, y: window.y + place.y - 12, width: 49, height: 26};
        await drill.click(name);
        await page.keyboard.press('End');
        await page.keyboard.press('Tab');
        await drill.settled();
        const before = await page.screenshot({clip});
        await drill.click(name);
        await page.keyboard.press('End');
        await page.keyboard.type('5');
        await page.keyboard.insertText('6');
        await page.keyboard.press('Control+V');
        await page.keyboard.press('Tab');
        await drill.settled();
        assert.strictEqual((await mirror(page))[name].text, text, `${name} took text`);
        assert(before.equals(await page.screenshot({clip})), `${name} shows other text than ${text}`);
        log(`  ${name} refuses keys, inserted text and paste: it still shows ${text}`);
    }
}

async function calculators(drill, reader) {
    const page = drill.page;
    const empty = {Edit11: await boxPixels(drill, 'Edit11'), Edit14: await boxPixels(drill, 'Edit14')};
    await drill.type('Edit9', '6');
    await drill.type('Edit10', '7');
    await drill.click('Button3');
    await eventually(page, async () => (await reader.announced()) === 'le produit est 42');
    await reader.expectFocus({role: 'button', name: 'Exécuter', description: 'calcule le produit'}, 'the product');
    const product = await reader.announced();
    reader.say(`announced: ${product}`);
    assert.strictEqual(product, 'le produit est 42');
    await drill.click('Edit11');
    await reader.expectFocus({role: 'textbox', name: 'produit', readonly: true, value: '42'}, 'the product box');
    assert(await boxShows(drill, 'Edit11', '42', empty.Edit11), '6 x 7 does not show 42');
    log('  6 x 7 shows 42');
    await drill.type('Edit12', '22');
    await drill.type('Edit13', '7');
    await drill.click('Button4');
    await eventually(page, async () => (await reader.announced()) === 'le quotient est 3,14285714285714');
    assert.strictEqual(await reader.announced(), 'le quotient est 3,14285714285714');
    reader.say(`announced: ${await reader.announced()}`);
    await drill.shot('calculators');
    await drill.audit('the calculators');
    assert(await boxShows(drill, 'Edit14', '3,14285714285714', empty.Edit14), '22 : 7 does not show 3,14285714285714');
    log('  22 : 7 shows 3,14285714285714');
    await resultBoxesRefuseTyping(drill, {Edit11: '42', Edit14: '3,14285714285714'});
    await drill.type('Edit9', 'abc');
    await drill.click('Button3');
    await eventually(page, async () => (await openBox(page)) !== null);
    await drill.audit('the error box open');
    await expectBox(drill, "'abc' is not a valid integer value.", 'error-box');
    await drill.type('Edit12', '5');
    await drill.type('Edit13', '0');
    await drill.click('Button4');
    await expectBox(drill, 'Floating point division by zero.', null, 'escape');
}

// A browser whose language writes its decimal separator with a character the conversions do not
// handle (Arabic's U+066B): the division shows its result with a point, as the desktop does in
// such a locale.
async function separatorOfTheLanguage(browser, server) {
    const context = await browser.newContext({viewport: {width: 1024, height: 768}, locale: 'ar-EG'});
    const page = await context.newPage();
    await page.goto(server.url);
    await firstPaint(page);
    await programStarted(page);
    const separator = await page.evaluate(() => new Intl.NumberFormat(navigator.language).formatToParts(1.5)
        .find((part) => part.type === 'decimal')?.value);
    assert.strictEqual(separator, '\u066b', `the browser's Arabic separator is ${JSON.stringify(separator)}`);
    const drill = new Drill(page);
    await drill.type('Edit12', '22');
    await drill.type('Edit13', '7');
    await drill.click('Button4');
    assert(await eventually(page, async () => (await mirror(page)).Edit14.text === '3.14285714285714'),
        `22 : 7 in Arabic shows ${JSON.stringify((await mirror(page)).Edit14.text)}`);
    log('  in Arabic (its separator U+066B), 22 : 7 shows 3.14285714285714');
    await context.close();
}

// "Quitter": the program ends, and the page says so in French.
async function quit(drill) {
    const page = drill.page;
    await drill.click('Button2');
    await page.waitForFunction(() => !document.getElementById('etat').hidden, null, {timeout: 10000, polling: 20});
    const after = await page.evaluate(() => ({
        status: document.getElementById('etat').hidden ? null : document.getElementById('etat').textContent,
        window: !document.getElementById('fenetre').hidden,
    }));
    log(`  after "Quitter" the page shows: ${JSON.stringify(after)}`);
    await drill.shot('after-quitter');
    assert(after.status && after.status.includes('terminé') && !after.window, 'the page does not say the program has ended');
}

// The whole drill, then the calculators, with what READER was told at each step (HOW: what it
// reads) kept in heard.txt.
async function drillAndCalculators(drill, reader, how) {
    log(`== a whole drill by mouse and keyboard, and ${how}`);
    await wholeDrill(drill, reader);
    log('== the calculators');
    await calculators(drill, reader);
    fs.writeFileSync(path.join(folders.output, 'heard.txt'), reader.heard.join('\n') + '\n');
}

module.exports = {wholeDrill, calculators, drillAndCalculators, quit, Drill, separatorOfTheLanguage};
