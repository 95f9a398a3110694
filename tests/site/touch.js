// SPDX-License-Identifier: GPL-3.0-or-later
// The site on a phone, by touch alone.
'use strict';
const assert = require('assert');
const {log, design, Drill, mirror, eventually, readExercise, expectBox, firstPaint, focusedInput} = require('./lib');
const {describedWhereDrawn} = require('./screenreaders');

// A 360-pixel-wide phone held upright, by touch alone: the window whole and scaled to fit; a tap
// on "Nouveau calcul" draws, a tap on the check box shows the step and another hides it, a tap
// on a box brings up the keyboard (digits) and what is typed there lands in it, a tap on
// "Valider" gives the verdict, a tap on "OK" closes it.
async function phone(browser, server) {
    const viewport = {width: 360, height: 740};
    const context = await browser.newContext({viewport, deviceScaleFactor: 3, isMobile: true,
        hasTouch: true, locale: 'fr-FR'});
    const page = await context.newPage();
    await page.goto(server.url);
    const drill = new Drill(page, true);
    const box = await drill.window();
    await firstPaint(page);
    log(`  the window at ${box.x},${box.y}, ${box.width} x ${box.height} in ${viewport.width} x ${viewport.height}`);
    assert(box.x >= 0 && box.y >= 0 && box.x + box.width <= viewport.width &&
        box.y + box.height <= viewport.height, 'the window is not whole on the phone');
    assert(box.width < design.width && Math.abs(box.height / box.width - design.height / design.width) < 0.01,
        'the window is not scaled to fit');
    await drill.shot('phone');
    await describedWhereDrawn(drill, 'on the phone');
    let exercise = null;
    // Drawn until the denominators differ: the step is offered then.
    for (let draw = 0; draw < 60 && exercise === null; ++draw) {
        await drill.click('Button1');
        const candidate = await readExercise(page);
        exercise = candidate.numer > 0 && candidate.d1 !== candidate.d2 ? candidate : null;
    }
    assert(exercise, 'taps on "Nouveau calcul" drew no exercise with two denominators');
    log(`  tapped: exercise ${exercise.text}`);
    const stepShown = async () => (await mirror(page)).Edit3.shown;
    for (const shown of [true, false]) {
        await drill.click('more');
        assert(await eventually(page, async () => (await stepShown()) === shown),
            'a tap on the check box did not show or hide the step');
    }
    log('  tapped: the check box shows the step, and hides it');
    await drill.click('Edit1');
    const input = await focusedInput(page);
    log(`  a tap on a box focuses ${JSON.stringify(input)}`);
    assert.deepStrictEqual(input, {type: 'text', inputMode: 'decimal'}, 'no keyboard for digits comes up');
    await page.keyboard.insertText(String(exercise.numer)); // as an on-screen keyboard types
    await drill.click('Edit2');
    await page.keyboard.insertText(String(exercise.common));
    await drill.shot('phone-typed');
    await drill.click('valid');
    await expectBox(drill, exercise.g === 1 ? 'Bravo !' : 'Simplifiez cette fraction au maximum',
        'phone-verdict', true);
    await context.close();
}

module.exports = {phone};
