// SPDX-License-Identifier: GPL-3.0-or-later
// Presses that come as a box closes, as a child mashing Return and Space, a key held down or a
// screen reader's synthesized presses bring them: the box closed and a button pressed again at
// once, by mouse, keyboard or touch, round after round. Each press the desktop acts on is acted
// on (a new box after "Valider" or "Exécuter", the step shown, a new exercise drawn), every box
// closes, and the window answers after.
'use strict';
const assert = require('assert');
const {log, Drill, mirror, openBox, readExercise, boxButton, firstPaint, programStarted} = require('./lib');

const boxWaitMs = 5000;

// The boxes the program has opened since the first call: each time the page's box opens.
async function boxesOpened(page) {
    return page.evaluate(() => {
        if (window.tibranokBoxesOpened === undefined) {
            window.tibranokBoxesOpened = 0;
            // The box, made anew for each new message (page.js), wherever it is.
            new MutationObserver((records) => {
                for (const record of records) {
                    if (record.target.id === 'boite' && record.target.open) {
                        ++window.tibranokBoxesOpened;
                    }
                }
            }).observe(document.body, {attributes: true, attributeFilter: ['open'], subtree: true});
        }
        return window.tibranokBoxesOpened;
    });
}

// The windows shown in the page: the program's, and the box when it is open over it.
async function windowsShown(page) {
    return page.evaluate(() => (document.getElementById('fenetre').hidden ? 0 : 1) +
        (document.getElementById('boite').open ? 1 : 0));
}

// STEPS sent to the page one right after the other, with nothing between them: clicks or taps
// at points, keys pressed, held (down, repeated) or let go. In Chromium, each is handed to the
// browser's input as the last is sent, none awaited (DevTools' input events, in their order);
// in the other engines by their adapter (engines.js), as one sequence of WebDriver actions.
const keyEvents = {
    Enter: {key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13, text: '\r'},
    Space: {key: ' ', code: 'Space', windowsVirtualKeyCode: 32, text: ' '},
    Tab: {key: 'Tab', code: 'Tab', windowsVirtualKeyCode: 9},
    Shift: {key: 'Shift', code: 'ShiftLeft', windowsVirtualKeyCode: 16},
};
const shiftModifier = 8; // DevTools' modifiers: Shift
const chromiumSessions = new WeakMap();
async function atOnce(page, steps) {
    if (page.atOnce) {
        return page.atOnce(steps);
    }
    if (!chromiumSessions.has(page)) {
        chromiumSessions.set(page, await page.context().newCDPSession(page));
    }
    const session = chromiumSessions.get(page);
    const sent = [];
    const send = (method, params) => sent.push(session.send(method, params));
    const held = new Set();
    for (const step of steps) {
        if (step.click) {
            const at = {x: step.click.x, y: step.click.y};
            send('Input.dispatchMouseEvent', {type: 'mouseMoved', ...at});
            for (const type of ['mousePressed', 'mouseReleased']) {
                send('Input.dispatchMouseEvent', {type, ...at, button: 'left', buttons: type === 'mousePressed' ? 1 : 0,
                    clickCount: 1});
            }
        } else if (step.tap) {
            send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: step.tap.x, y: step.tap.y}]});
            send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
        } else {
            const name = step.press ?? step.down ?? step.up;
            const key = keyEvents[name];
            assert(key, `no key ${name}`);
            const modifiers = () => (held.has('Shift') ? shiftModifier : 0);
            if (!step.up) {
                send('Input.dispatchKeyEvent', {type: 'keyDown', ...key, autoRepeat: held.has(name),
                    modifiers: modifiers()});
                held.add(name);
            }
            if (!step.down) {
                held.delete(name);
                send('Input.dispatchKeyEvent', {type: 'keyUp', ...key, text: undefined, modifiers: modifiers()});
            }
        }
    }
    await Promise.all(sent);
}

async function until(page, test) {
    const deadline = Date.now() + boxWaitMs;
    while (Date.now() < deadline) {
        if (await test()) {
            return true;
        }
        await page.waitForTimeout(20);
    }
    return test();
}

// Until a box saying TEXT is open and every box opened before it (more than BEFORE opened) is
// gone, for a bounded wait.
async function boxOpen(drill, text, before, why) {
    const page = drill.page;
    const open = await until(page, async () => (await boxesOpened(page)) > before &&
        (await windowsShown(page)) === 2 && (await openBox(page)) === text);
    assert(open, `${why}: no box "${text}" after the press (${await boxesOpened(page) - before} opened, ` +
        `${await windowsShown(page)} windows shown, the box said ${JSON.stringify(await openBox(page))})`);
}

// The way a mode closes the open box and presses NAME right after: the pointer on "OK" then on
// the control, or Return (the box's "OK") then Space (the button the focus has come back to).
async function closeAndPress(drill, mode, name) {
    if (mode === 'keyboard') {
        return [{press: 'Enter'}, {press: 'Space'}];
    }
    const kind = mode === 'touch' ? 'tap' : 'click';
    return [{[kind]: await boxButton(drill)}, {[kind]: await drill.at(name)}];
}

// ROUNDS of the box that says TEXT closed and NAME pressed again at once, which opens it again.
async function sameButtonAgain(drill, mode, name, text, rounds) {
    const page = drill.page;
    // The first press by the pointer: with the keyboard, it leaves the focus on the button, where
    // it comes back as each box closes.
    let before = await boxesOpened(page);
    await drill.click(name);
    await boxOpen(drill, text, before, `${name} pressed`);
    for (let round = 1; round <= rounds; ++round) {
        before = await boxesOpened(page);
        await atOnce(page, await closeAndPress(drill, mode, name));
        await boxOpen(drill, text, before, `${mode}, round ${round}: "${text}" closed and ${name} pressed at once`);
    }
}

// The open box closed for good, and the window answering after: every box gone, and a press on
// "Nouveau calcul" draws (or, the draw being random, one of a few presses).
async function closedAndAnswering(drill, mode, why) {
    const page = drill.page;
    if (mode === 'keyboard') {
        await page.keyboard.press('Enter');
    } else {
        const {x, y} = await boxButton(drill);
        await atOnce(page, [{[mode === 'touch' ? 'tap' : 'click']: {x, y}}]);
    }
    assert(await until(page, async () => (await windowsShown(page)) === 1 && (await openBox(page)) === null),
        `${why}: the last box did not close`);
    const before = (await readExercise(page)).text;
    for (let draw = 0; draw < 5; ++draw) {
        await drill.click('Button1');
        if ((await readExercise(page)).text !== before) {
            return;
        }
    }
    assert.fail(`${why}: the window no longer answers`);
}

// Draws until an exercise with two denominators whose result over the common one is already in
// its lowest terms: its right answer is "Bravo !" at once, and the check box is shown.
async function drawIrreducible(drill) {
    for (let draw = 0; draw < 100; ++draw) {
        await drill.click('Button1');
        const exercise = await readExercise(drill.page);
        if (exercise.d1 !== exercise.d2 && exercise.g === 1) {
            return exercise;
        }
    }
    throw new Error('no exercise in lowest terms with two denominators in 100 draws');
}

// TEXT typed into the empty box NAME: by the keyboard, or, on a touch screen, as its on-screen
// keyboard inserts it.
async function typeInto(drill, name, text) {
    if (drill.touch) {
        await drill.click(name);
        await drill.page.keyboard.insertText(String(text));
    } else {
        await drill.type(name, String(text));
    }
}

async function typeAnswer(drill, numer, denom) {
    await typeInto(drill, 'Edit1', numer);
    await typeInto(drill, 'Edit2', denom);
}

// Thirty rounds of a box closed and the same button pressed again at once in MODE ('mouse',
// 'keyboard' or 'touch', the drill's taps then): "Valider" after "Bravo !" and after "Calcul à
// revoir", each "Exécuter" after its error box; with the pointer, the check box and "Nouveau
// calcul" pressed as a box closes too; with the keyboard, Return held down over a box.
async function pressesAsBoxesClose(drill, mode) {
    const page = drill.page;
    await boxesOpened(page);
    const exercise = await drawIrreducible(drill);
    await typeAnswer(drill, exercise.numer, exercise.common);
    await sameButtonAgain(drill, mode, 'valid', 'Bravo !', 12);
    if (mode !== 'keyboard') {
        // The check box as a box closes: the step shown (its boxes empty, "Valider" asks for
        // them), then hidden again.
        for (const [shown, verdict] of [[true, 'Complétez toutes les fenêtres'], [false, 'Bravo !']]) {
            await atOnce(page, await closeAndPress(drill, mode, 'more'));
            assert(await until(page, async () => (await openBox(page)) === null &&
                (await mirror(page)).Edit3.shown === shown), `${mode}: the check box pressed as the box closed ` +
                `did not ${shown ? 'show' : 'hide'} the step`);
            const before = await boxesOpened(page);
            await drill.click('valid');
            await boxOpen(drill, verdict, before, 'Valider after the check box');
        }
    } else {
        // Return held down over the box: it closes the box, and its repeats reach the window
        // ("Valider" takes no Return, as on the desktop); Space then presses "Valider" again.
        const before = await boxesOpened(page);
        await atOnce(page, [{down: 'Enter'}, {down: 'Enter'}, {down: 'Enter'}, {down: 'Enter'}, {up: 'Enter'},
            {press: 'Space'}]);
        await boxOpen(drill, 'Bravo !', before, 'Return held down over "Bravo !", then Space');
    }
    await closedAndAnswering(drill, mode, `${mode}, "Valider" after "Bravo !"`);
    const wrong = await readExercise(page);
    await typeAnswer(drill, wrong.numer + 1, wrong.common);
    await sameButtonAgain(drill, mode, 'valid', 'Calcul à revoir', 6);
    if (mode !== 'keyboard') {
        // "Nouveau calcul" as the box closes: a new exercise, its answer boxes emptied.
        await atOnce(page, await closeAndPress(drill, mode, 'Button1'));
        assert(await until(page, async () => (await openBox(page)) === null &&
            (await mirror(page)).Edit1.text === ''), `${mode}: "Nouveau calcul" pressed as the box closed drew nothing`);
    } else {
        await closedAndAnswering(drill, mode, `${mode}, "Valider" after "Calcul à revoir"`);
    }
    await typeInto(drill, 'Edit9', 'abc');
    await typeInto(drill, 'Edit10', 7);
    await sameButtonAgain(drill, mode, 'Button3', "'abc' is not a valid integer value.", 6);
    await closedAndAnswering(drill, mode, `${mode}, the product's "Exécuter" after its error`);
    await typeInto(drill, 'Edit12', 5);
    await typeInto(drill, 'Edit13', 0);
    await sameButtonAgain(drill, mode, 'Button4', 'Floating point division by zero.', 6);
    await closedAndAnswering(drill, mode, `${mode}, the quotient's "Exécuter" after its error`);
    log(`  ${mode}: 30 boxes closed with a press at once after each, every press acted on, the window answering`);
}

// The same by touch alone, on a tablet in Chromium's device emulation (an iPad on its side), in
// a page of its own: its boxes are typed into as an on-screen keyboard types, once each.
async function pressesByTouch(browser, server) {
    const context = await browser.newContext({viewport: {width: 1080, height: 810}, deviceScaleFactor: 2,
        isMobile: true, hasTouch: true, locale: 'fr-FR'});
    const page = await context.newPage();
    await page.goto(server.url);
    const drill = new Drill(page, true);
    await firstPaint(page);
    await programStarted(page);
    await pressesAsBoxesClose(drill, 'touch');
    await context.close();
}

// ---- The focus stays where the learner puts it
// A control shown as the program gives it the focus takes it a moment later (page.js), after
// the learner has closed the box that came first (the second stage's first box). The learner
// who acts in that moment keeps the focus where the acts put it: Tab then Shift+Tab, or a click
// elsewhere, sent with the box's closing. From the learner's second act on, each focus the page
// reports follows an act of the learner's, none the program's alone.
const learnersActs = ['keydown', 'pointerdown'];
async function recordFocus(page) {
    await page.evaluate((acts) => {
        const listening = window.tibranokFocusLog !== undefined;
        window.tibranokFocusLog = [];
        for (const type of listening ? [] : [...acts, 'focusin']) {
            window.addEventListener(type, (event) => {
                const id = event.target?.id ?? '';
                window.tibranokFocusLog.push(`${type} ${id === 'more-case' ? 'more' : id}`);
            }, true);
        }
    }, learnersActs);
}

// The focus each act brings, from the log: no focus but the acts' from the second act on.
const actsIn = (log) => log.flatMap((entry, index) => (learnersActs.includes(entry.split(' ')[0]) ? [index] : []));
function focusFollowsActs(log, why) {
    const acts = actsIn(log);
    assert(acts.length >= 2, `${why}: the acts did not reach the page: ${log.join(', ')}`);
    let sinceAct = 0;
    for (const entry of log.slice(acts[1])) {
        if (entry.startsWith('focusin')) {
            assert(sinceAct > 0, `${why}: a focus came after the learner's acts that none of them brought: ` +
                `${log.join(', ')}`);
            sinceAct = 0;
        } else {
            ++sinceAct;
        }
    }
}

// The second stage's box open, then closed and the learner's ACTS sent at once; until the
// second stage has come and the page waits to give no focus, the processor slowed THROTTLE
// times (Chromium). EXPECTED: where the acts leave the focus if they come before the program's.
async function secondStageWithActs(drill, acts, expected, throttle, why) {
    const page = drill.page;
    let exercise = null;
    for (let draw = 0; draw < 100 && !exercise; ++draw) {
        await drill.click('Button1');
        const candidate = await readExercise(page);
        exercise = candidate.g > 1 ? candidate : null;
    }
    assert(exercise, 'no exercise to simplify in 100 draws');
    await typeAnswer(drill, exercise.numer, exercise.common);
    const before = await boxesOpened(page);
    await drill.click('valid');
    await boxOpen(drill, 'Simplifiez cette fraction au maximum', before, why);
    await recordFocus(page);
    const session = throttle > 1 ? await page.context().newCDPSession(page) : null;
    await session?.send('Emulation.setCPUThrottlingRate', {rate: throttle});
    try {
        await atOnce(page, await acts());
        await page.waitForFunction(() => !document.getElementById('boite').open &&
            document.getElementById('Edit3').closest('[hidden]') === null &&
            document.getElementById('fenetre').dataset.focusAttendu === undefined, null, {timeout: 30000, polling: 20});
    } finally {
        await session?.send('Emulation.setCPUThrottlingRate', {rate: 1});
        await session?.detach();
    }
    const log = await page.evaluate(() => window.tibranokFocusLog);
    focusFollowsActs(log, why);
    const focused = await page.evaluate(() => document.activeElement?.id);
    // On a machine slower still, the program's focus may come before the learner's acts, which
    // then go on from it.
    const secondAct = actsIn(log)[1];
    const given = log.indexOf('focusin Edit3');
    if (given >= 0 && given < secondAct) {
        return `the program's focus came first, the focus left on ${focused}`;
    }
    assert.strictEqual(focused, expected, `${why}: the focus is on ${focused}: ${log.join(', ')}`);
    return `the focus left on ${focused}, where the acts put it`;
}

// WHY names the engine and how slowed it is.
async function focusWithTheLearner(drill, throttle = 1) {
    const slowed = throttle > 1 ? `, the processor slowed ${throttle} times` : '';
    // Return closes the box (the focus back on "Valider"); Tab and Shift+Tab bring it back there.
    const keys = await secondStageWithActs(drill, async () => [{press: 'Enter'}, {press: 'Tab'}, {down: 'Shift'},
        {press: 'Tab'}, {up: 'Shift'}], 'valid', throttle, `Return, Tab, Shift+Tab${slowed}`);
    log(`  the box closed with Return, then Tab and Shift+Tab at once${slowed}: ${keys}`);
    // "OK" clicked, then the multiplication's first box.
    const clicks = await secondStageWithActs(drill, async () => [{click: await boxButton(drill)},
        {click: await drill.at('Edit9')}], 'Edit9', throttle, `"OK" then Edit9 clicked${slowed}`);
    log(`  "OK" clicked, then the multiplication's first box at once${slowed}: ${clicks}`);
}

module.exports = {pressesAsBoxesClose, pressesByTouch, focusWithTheLearner};
