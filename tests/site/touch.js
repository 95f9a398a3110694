// SPDX-License-Identifier: GPL-3.0-or-later
// The site on a phone, by touch alone.
'use strict';
const assert = require('assert');
const {log, design, Drill, mirror, eventually, readExercise, expectBox, firstPaint, programStarted,
    focusedInput, resizedTo, toSimplify} = require('./lib');
const {describedWhereDrawn} = require('./screenreaders');
const {axe} = require('./audit');

// The advice to turn the screen, if the page shows it: its text, and whether its way on (the
// button to go on without turning) has the focus.
const askedToTurn = (page) => page.evaluate(() => {
    const element = document.getElementById('tourner');
    return element.hidden ? null : {text: document.getElementById('tourner-texte').textContent.trim(),
        focused: document.activeElement === document.getElementById('tourner-non')};
});

// The window on a touch screen, once drawn: its scale, and the smallest side of the smallest
// target a finger has (every button, box and the check box shown, the check box with its
// label); the window whole in the screen and as large as fits it.
async function onTouchScreen(drill, viewport, why) {
    await firstPaint(drill.page);
    await programStarted(drill.page);
    await drill.settled();
    const box = await drill.window();
    const scale = box.width / design.width;
    const targets = await drill.page.evaluate(() => {
        const found = [];
        for (const element of document.querySelectorAll('#Fm button, #Fm input[type="text"], #more')) {
            if (element.closest('[hidden]') === null) {
                const {width, height} = element.getBoundingClientRect();
                found.push({name: element.id, side: Math.min(width, height)});
            }
        }
        return found;
    });
    const smallest = targets.reduce((a, b) => (b.side < a.side ? b : a));
    const touchAction = await drill.page.evaluate(() => getComputedStyle(document.getElementById('Fm')).touchAction);
    log(`  ${why}, ${viewport.width} x ${viewport.height}: drawn at ${scale.toFixed(2)}, the smallest control drawn ` +
        `${smallest.side.toFixed(1)} CSS px ("${smallest.name}"), touch-action ${touchAction}`);
    assert(box.x >= 0 && box.y >= 0 && box.x + box.width <= viewport.width + 0.5 &&
        box.y + box.height <= viewport.height + 0.5, `${why}: the window at ${JSON.stringify(box)} is not whole`);
    const fit = Math.min((viewport.width - 8) / design.width, (viewport.height - 8) / design.height);
    assert(Math.abs(scale - fit) < 0.01, `${why}: drawn at ${scale}, where ${fit} fits`);
    assert.strictEqual(touchAction, 'manipulation', `${why}: a double tap zooms`);
    // A long press selects nothing of the page, and opens no menu of the browser's.
    const longPress = await drill.page.evaluate(({x, y}) => {
        const menu = new MouseEvent('contextmenu', {bubbles: true, cancelable: true, composed: true, clientX: x, clientY: y});
        document.elementFromPoint(x, y).dispatchEvent(menu);
        return {menu: menu.defaultPrevented, select: getComputedStyle(document.getElementById('Label11')).userSelect};
    }, {x: box.x + box.width / 2, y: box.y + box.height / 2});
    assert.deepStrictEqual(longPress, {menu: true, select: 'none'}, `${why}: a long press`);
    return {scale, smallest: smallest.side};
}

// Tablets and phones as a child holds them, each in Chromium's device emulation (touch, a
// mobile viewport): the window as large as each allows; a phone held upright asked to turn,
// and drawn once it is turned.
const screens = [
    {why: 'an iPad on its side', width: 1080, height: 810, ratio: 2, least: 44},
    {why: 'an iPad upright', width: 810, height: 1080, ratio: 2, beside: true},
    {why: 'an Android tablet upright', width: 800, height: 1280, ratio: 1.5},
    {why: 'a phone on its side', width: 740, height: 360, ratio: 3},
];
// A whole drill by touch alone, as a child plays it on a tablet: taps on "Nouveau calcul" until
// an exercise with two denominators and a result to simplify; a tap on the check box, which
// shows the step; each box tapped and its value typed as an on-screen keyboard types (inserted
// text); "Valider" tapped, its prompt closed by a tap on "OK"; the lowest terms, "Bravo !";
// then both calculators, and the division's error. Screenshots beside the other checks.
async function touchDrill(drill, why) {
    const page = drill.page;
    const shot = (name) => drill.shot(`${why.replace(/ /g, '-')}-${name}`);
    const typeInto = async (name, text) => {
        await drill.click(name);
        await page.keyboard.insertText(String(text));
    };
    let exercise = null;
    for (let draw = 0; draw < 100 && exercise === null; ++draw) {
        await drill.click('Button1');
        const candidate = await readExercise(page);
        exercise = toSimplify(candidate) ? candidate : null;
    }
    assert(exercise, `${why}: taps on "Nouveau calcul" drew no exercise to simplify`);
    await drill.click('more');
    assert(await eventually(page, async () => (await mirror(page)).Edit3.shown), `${why}: the check box shows no step`);
    await drill.click('Edit1');
    assert.deepStrictEqual(await focusedInput(page), {type: 'text', inputMode: 'decimal', id: 'Edit1'},
        `${why}: no keyboard for digits comes up`);
    // With the step shown, the first two boxes take the first fraction rewritten, and the result
    // moves to the fifth and sixth.
    const steps = [['Edit1', exercise.s1], ['Edit2', exercise.common], ['Edit3', exercise.s2],
        ['Edit4', exercise.common], ['Edit5', exercise.numer], ['Edit6', exercise.common]];
    for (const [name, value] of steps) {
        await typeInto(name, value);
    }
    await shot('typed');
    await drill.click('valid');
    await expectBox(drill, 'Simplifiez cette fraction au maximum', null, true);
    await typeInto('Edit7', exercise.numer / exercise.g);
    await typeInto('Edit8', exercise.common / exercise.g);
    await drill.click('valid');
    await expectBox(drill, 'Bravo !', `${why.replace(/ /g, '-')}-bravo`, true);
    await typeInto('Edit9', 6);
    await typeInto('Edit10', 7);
    await drill.click('Button3');
    assert(await eventually(page, async () => (await mirror(page)).Edit11.text === '42'), `${why}: 6 x 7 is not 42`);
    await typeInto('Edit12', 22);
    await typeInto('Edit13', 7);
    await drill.click('Button4');
    assert(await eventually(page, async () => (await mirror(page)).Edit14.text === '3,14285714285714'),
        `${why}: 22 : 7 is not 3,14285714285714`);
    await shot('calculators');
    await drill.click('Edit13');
    await page.keyboard.press('Backspace');
    await page.keyboard.insertText('0');
    await drill.click('Button4');
    await expectBox(drill, 'Floating point division by zero.', null, true);
    log(`  ${why}: by touch, ${exercise.text} to ${exercise.numer / exercise.g}/${exercise.common / exercise.g}, ` +
        '6 x 7 = 42, 22 : 7 = 3,14285714285714, 5 : 0 refused');
}

// The control a finger reaches just beside its drawing: a tap 20 CSS px below the centre of
// "Nouveau calcul" and of a box (off what is drawn on an iPad held upright, within the 44-pixel
// square the page gives each) draws an exercise, and brings the keyboard to that box; a tap far
// from every control does nothing.
async function besideControls(drill, why) {
    const page = drill.page;
    const beside = async (name) => {
        const {x, y} = await drill.at(name);
        await page.touchscreen.tap(x, y + 20);
        await drill.settled();
    };
    const focusedBox = () => page.evaluate(() => {
        const element = document.activeElement;
        return element && element.tagName === 'INPUT' ? element.getAttribute('aria-label') : null;
    });
    await beside('Button1');
    const exercise = await readExercise(drill.page);
    assert(exercise.d1 > 0, `${why}: a tap beside "Nouveau calcul" drew nothing`);
    await beside('Edit2');
    assert.strictEqual(await focusedBox(), 'dénominateur du résultat', `${why}: a tap beside a box`);
    const before = JSON.stringify(await mirror(page));
    const box = await drill.window();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height * 0.55);
    await drill.settled();
    assert.strictEqual(JSON.stringify(await mirror(page)), before, `${why}: a tap on no control changed the window`);
    log(`  ${why}: a tap 20 px below "Nouveau calcul" draws ${exercise.text}, one below a box focuses it`);
}

// The on-screen keyboard as Android's comes, making the page smaller (Chromium cannot shrink
// the visual viewport alone, as Safari's keyboard does): with a calculator's box tapped, its
// whole row stays in what is left of the page, and the window goes back to the middle of the
// page as the keyboard goes.
async function underKeyboard(drill, viewport, why, share = 0.45) {
    const page = drill.page;
    const rowPlace = () => page.evaluate(() => {
        const rects = ['Edit9', 'Edit10', 'Button3', 'Edit11'].map((name) =>
            document.getElementById(name).getBoundingClientRect());
        return {top: Math.min(...rects.map((rect) => rect.top)), bottom: Math.max(...rects.map((rect) => rect.bottom))};
    });
    const before = await drill.window();
    await drill.click('Edit9');
    const keyboard = Math.round(viewport.height * share);
    await resizedTo(page, {width: viewport.width, height: viewport.height - keyboard});
    const row = await rowPlace();
    log(`  ${why}, a keyboard of ${keyboard} px: the calculator's row at ${row.top.toFixed(0)} to ` +
        `${row.bottom.toFixed(0)} in ${viewport.height - keyboard}`);
    assert(row.top >= 0 && row.bottom <= viewport.height - keyboard, `${why}: the keyboard covers the calculator`);
    assert.strictEqual(await askedToTurn(page), null, `${why}: asked to turn as the keyboard comes`);
    await drill.shot(`${why.replace(/ /g, '-')}-keyboard`);
    await resizedTo(page, viewport);
    // As Safari's keyboard comes: the page keeps its size, and what is seen of it (the visual
    // viewport) is shrunk and moved down. Chromium cannot do that (Emulation.setVisibleSize and
    // setVirtualKeyboardGeometryOverride leave the visual viewport as it is), so the page is
    // handed a visual viewport that says so, as Safari's does, and told it has changed.
    const safari = (visible) => page.evaluate((shown) => {
        window.ownViewport ??= window.visualViewport; // the browser's, which the page listens to
        const own = window.ownViewport;
        Object.defineProperty(window, 'visualViewport', {configurable: true, value: shown
            ? Object.create(own, Object.fromEntries(Object.entries({scale: 1, offsetLeft: 0, ...shown})
                .map(([name, value]) => [name, {value}])))
            : own});
        own.dispatchEvent(new Event('resize'));
    }, visible);
    const seen = {offsetTop: Math.round(viewport.height * 0.1), width: viewport.width,
        height: viewport.height - keyboard};
    await safari(seen);
    await drill.settled();
    const shown = await rowPlace();
    log(`  ${why}, what is seen ${seen.offsetTop} to ${seen.offsetTop + seen.height} as under Safari's keyboard: ` +
        `the calculator's row at ${shown.top.toFixed(0)} to ${shown.bottom.toFixed(0)}`);
    assert(shown.top >= seen.offsetTop && shown.bottom <= seen.offsetTop + seen.height,
        `${why}: Safari's keyboard covers the calculator`);
    await safari(null);
    await drill.settled();
    await drill.click('Edit1');
    assert.deepStrictEqual(await drill.window(), before, `${why}: the window is not set back as the keyboard goes`);
}

// A message longer than any screen in the box (5,000 digits typed into the division, which its
// error repeats): the box, its title and "OK" on the screen, the message scrolling between them,
// a reader told it whole; "OK" then taken by a tap 20 px above its middle (by the pointer
// without touch), and the next box's by a tap 20 px below it.
async function longMessage(drill, why) {
    const page = drill.page;
    // The division's two boxes filled as a paste fills them.
    const divide = async (dividend, divisor) => {
        await page.evaluate((texts) => {
            for (const [name, text] of Object.entries(texts)) {
                const box = document.getElementById(name);
                box.value = text;
                box.dispatchEvent(new InputEvent('input', {bubbles: true, inputType: 'insertFromPaste'}));
            }
        }, {Edit12: dividend, Edit13: divisor});
        await drill.click('Button4');
    };
    await divide('9'.repeat(5000), '7');
    await page.waitForFunction(() => document.getElementById('boite').open, null, {timeout: 10000, polling: 20});
    await drill.settled();
    const seen = await page.evaluate(() => {
        const rect = (element) => element.getBoundingClientRect();
        const inside = (element) => rect(element).top >= 0 && rect(element).left >= 0 &&
            rect(element).bottom <= window.innerHeight && rect(element).right <= window.innerWidth;
        const body = document.querySelector('#boite .corps');
        return {box: inside(document.getElementById('boite')), title: inside(document.querySelector('#boite .barre')),
            ok: inside(document.getElementById('boite-ok')), scrolls: body.scrollHeight > body.clientHeight,
            said: document.getElementById('boite-message').textContent.length,
            height: Math.round(rect(document.getElementById('boite')).height), page: window.innerHeight};
    });
    assert(seen.box && seen.title && seen.ok && seen.scrolls && seen.said > 5000,
        `${why}: the long message's box: ${JSON.stringify(seen)}`);
    await drill.shot(`${why.replace(/ /g, '-')}-long-message`);
    const tapBeside = async (dy) => {
        const rect = await page.evaluate(() => document.getElementById('boite-ok').getBoundingClientRect().toJSON());
        const [x, y] = [rect.x + rect.width / 2, rect.y + rect.height / 2];
        if (drill.touch) {
            await page.touchscreen.tap(x, y + dy);
        } else {
            await page.mouse.click(x, y);
        }
        assert(await eventually(page, async () => !(await page.evaluate(() => document.getElementById('boite').open))),
            `${why}: a tap ${Math.abs(dy)} px ${dy < 0 ? 'above' : 'below'} the middle of "OK" (${rect.height.toFixed(0)} px ` +
            'high) did not close the box');
    };
    await tapBeside(-20);
    await divide('5', '0');
    await page.waitForFunction(() => document.getElementById('boite').open, null, {timeout: 10000, polling: 20});
    await drill.settled();
    await tapBeside(20);
    log(`  ${why}: a message of 5,000 digits in a box of ${seen.height} px in a page of ${seen.page}, its title ` +
        `and "OK" on the screen, the message scrolling${drill.touch ? '; "OK" taken 20 px above and below its middle' : ''}`);
}

async function tablets(browser, server) {
    for (const screen of screens) {
        const viewport = {width: screen.width, height: screen.height};
        const context = await browser.newContext({viewport, deviceScaleFactor: screen.ratio, isMobile: true,
            hasTouch: true, locale: 'fr-FR'});
        const page = await context.newPage();
        await page.goto(server.url);
        const drill = new Drill(page, true);
        const {smallest} = await onTouchScreen(drill, viewport, screen.why);
        assert(!screen.least || smallest >= screen.least, `${screen.why}: a target smaller than ${screen.least} px`);
        assert.strictEqual(await askedToTurn(page), null, `${screen.why}: asked to turn`);
        await drill.shot(screen.why.replace(/ /g, '-'));
        await axe(page, screen.why);
        if (screen.beside) {
            await besideControls(drill, screen.why);
        }
        await underKeyboard(drill, viewport, screen.why);
        await touchDrill(drill, screen.why);
        await longMessage(drill, screen.why);
        await context.close();
    }
}

// A 360-pixel-wide phone held upright, by touch alone: advised to turn, in French, the way on
// focused for a screen reader; gone on without turning (a phone whose rotation is locked), the
// window whole, scaled to fit, and the whole drill done so; then the phone turned, and the
// drill again.
async function phone(browser, server) {
    const viewport = {width: 360, height: 740};
    const context = await browser.newContext({viewport, deviceScaleFactor: 3, isMobile: true,
        hasTouch: true, locale: 'fr-FR'});
    const page = await context.newPage();
    await page.goto(server.url);
    const drill = new Drill(page, true);
    await page.waitForFunction(() => !document.getElementById('tourner').hidden);
    await programStarted(page);
    const asked = await askedToTurn(page);
    log(`  a phone upright: ${JSON.stringify(asked)}`);
    assert.deepStrictEqual(asked, {text: 'Tournez l’écran pour faire les calculs.', focused: true});
    await drill.shot('phone-upright');
    await axe(page, 'the advice to turn');
    const {x, y} = await page.evaluate(() => {
        const rect = document.getElementById('tourner-non').getBoundingClientRect();
        return {x: rect.x + rect.width / 2, y: rect.y + rect.height / 2};
    });
    await page.touchscreen.tap(x, y);
    assert.strictEqual(await askedToTurn(page), null, 'still asked to turn once gone on');
    await onTouchScreen(drill, viewport, 'the phone upright, gone on');
    await drill.shot('phone-upright-window');
    await describedWhereDrawn(drill, 'on the phone upright');
    await axe(page, 'the phone upright');
    await touchDrill(drill, 'the phone upright');
    const turned = {width: 740, height: 360};
    await page.setViewportSize(turned);
    await onTouchScreen(drill, turned, 'the phone turned');
    assert.strictEqual(await askedToTurn(page), null, 'asked to turn once turned');
    // Opened again on its side, its boxes empty, for the drill again.
    await page.reload();
    await onTouchScreen(drill, turned, 'the phone on its side, opened again');
    assert.strictEqual(await askedToTurn(page), null, 'asked to turn on its side');
    await drill.shot('phone');
    await describedWhereDrawn(drill, 'on the phone');
    await touchDrill(drill, 'the phone');
    await context.close();
}

// A small tablet's page in an engine the checks drive without touch (Firefox, WebKitGTK): the
// window whole, and a keyboard taking half the page (as Android's does) leaves the calculator's
// row in view.
async function smallTablet(engine, server) {
    const viewport = {width: 1024, height: 600};
    const page = await engine.newPage(viewport);
    await page.goto(server.url);
    const drill = new Drill(page);
    await firstPaint(page);
    await programStarted(page);
    const box = await drill.window();
    log(`  a page of ${viewport.width} x ${viewport.height}: the window at ${box.x},${box.y}, ${box.width} x ${box.height}`);
    assert(box.x >= 0 && box.y >= 0 && box.x + box.width <= viewport.width && box.y + box.height <= viewport.height,
        'the window is not whole');
    await underKeyboard(drill, viewport, 'a small tablet', 0.5);
    await page.close();
}

module.exports = {longMessage, phone, tablets, smallTablet};
