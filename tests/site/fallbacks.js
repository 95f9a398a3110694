// SPDX-License-Identifier: GPL-3.0-or-later
// What the page does where a browser lacks what it uses. Where it refuses WebAssembly: served
// with the page's policy as Safari and iOS before 16 read it (they know no 'wasm-unsafe-eval', so
// for them the policy allows no WebAssembly), the page runs the program built as JavaScript
// (tibranok-js.js), which it alone fetches: the first frame, a whole drill and the calculators;
// and in Chromium, a browser with no WebAssembly at all. Where there is no CSS zoom (Firefox
// before 126, ESR 115), the window and its box scaled and placed by a transform as with it.
// Where there is no inert, the window out of reach all the same.
'use strict';
const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {folders, log, startNginx, desktopContext, design, windowBox, openBox, eventually, firstPaint,
    programStarted} = require('./lib');
const {openEngine} = require('./engines');
const {describedWhereDrawn} = require('./screenreaders');
const {firstFrame} = require('./start');
const {wholeDrill, calculators, Drill} = require('./drill');
const {DescriptionReader} = require('./screenreaders');

// A copy of the site whose page's policy lacks 'wasm-unsafe-eval', served by nginx.
async function refusingSite() {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tibranok-refusing-'));
    fs.cpSync(folders.site, folder, {recursive: true});
    const page = path.join(folder, 'index.html');
    const html = fs.readFileSync(page, 'utf8');
    assert(html.includes(" 'wasm-unsafe-eval'"), 'the page\'s policy allows no WebAssembly');
    fs.writeFileSync(page, html.replace(" 'wasm-unsafe-eval'", ''));
    for (const compressed of ['index.html.gz', 'index.html.br']) {
        fs.rmSync(path.join(folder, compressed), {force: true});
    }
    const server = await startNginx({root: folder, name: 'nginx-refusing'});
    return {server, close: () => { server.nginx.kill(); fs.rmSync(folder, {recursive: true, force: true}); }};
}

// The program files PAGE fetched, by Resource Timing.
async function programFetched(page) {
    return page.evaluate(() => performance.getEntriesByType('resource').map((entry) => new URL(entry.name).pathname)
        .filter((name) => /^\/tibranok[-.]/.test(name)));
}

// The page opened in PAGE at URL runs the JavaScript build: WHY says how WebAssembly was refused.
async function runsTheJavaScriptBuild(page, url, why, {drill: whole = true} = {}) {
    const begun = Date.now();
    await page.goto(url);
    const drill = new Drill(page);
    await firstFrame(page, drill, begun);
    const fetched = await programFetched(page);
    log(`  ${why}: the program started from ${fetched.join(' ')}`);
    assert(fetched.includes('/tibranok-js.js') && !fetched.includes('/tibranok.wasm') && !fetched.includes('/tibranok.js'),
        `${why}: not the JavaScript build alone (${fetched.join(' ')})`);
    if (whole) {
        const reader = new DescriptionReader(page);
        await reader.expectFocus({role: 'button', name: 'Nouveau calcul'}, `${why}, as the page opens`);
        await wholeDrill(drill, reader);
        await calculators(drill, reader);
    }
}

// In an engine of engines.js.
async function inEngine(engine) {
    const site = await refusingSite();
    try {
        const page = await engine.newPage();
        await runsTheJavaScriptBuild(page, site.server.url, 'the policy refusing WebAssembly');
        await page.close();
    } finally {
        site.close();
    }
}

// In Chromium through Playwright: the policy refusing WebAssembly, then no WebAssembly at all.
async function inChromium(browser, server) {
    const site = await refusingSite();
    try {
        let context = await desktopContext(browser);
        await runsTheJavaScriptBuild(await context.newPage(), site.server.url, 'the policy refusing WebAssembly');
        await context.close();
        context = await desktopContext(browser);
        const page = await context.newPage();
        await page.addInitScript(() => { delete window.WebAssembly; });
        await runsTheJavaScriptBuild(page, server.url, 'without WebAssembly', {drill: false});
        await context.close();
    } finally {
        site.close();
    }
}

// Firefox with no CSS zoom, in a page smaller than the window (drawn at less than its size):
// the window in the middle of the page at the scale chosen, each control where the design has
// it at that scale, a box in the middle of the page at that scale; then a whole drill there.
async function withoutZoom() {
    const engine = await openEngine('firefox', {prefs: {'layout.css.zoom.enabled': false}});
    const server = await startNginx({name: 'nginx-without-zoom'});
    try {
        const viewport = {width: 480, height: 300};
        const page = await engine.newPage(viewport);
        await page.goto(server.url);
        const drill = new Drill(page);
        await firstPaint(page);
        await programStarted(page);
        assert(!(await page.evaluate(() => CSS.supports('zoom', '1'))), 'this Firefox has CSS zoom');
        const scale = await page.evaluate(() => Number(document.documentElement.style.getPropertyValue('--echelle')));
        const window = await drill.window();
        log(`  no CSS zoom, a page of ${viewport.width} x ${viewport.height}: the window at ${scale.toFixed(3)}, ` +
            `${window.width.toFixed(1)} x ${window.height.toFixed(1)} at ${window.x.toFixed(1)},${window.y.toFixed(1)}`);
        assert(scale < 1, 'the window fits the page unscaled');
        assert(Math.abs(window.x + window.width / 2 - viewport.width / 2) <= 1 &&
            Math.abs(window.y + window.height / 2 - viewport.height / 2) <= 1, 'the window is not in the middle of the page');
        assert(Math.abs(window.width - design.width * scale) < 0.5 && Math.abs(window.height - design.height * scale) < 0.5,
            'the window is not drawn at its scale');
        await describedWhereDrawn(drill, 'no CSS zoom');
        await drill.click('Button1');
        await drill.click('valid'); // nothing typed: a box
        assert(await eventually(page, async () => (await openBox(page)) !== null), 'no box');
        const box = await windowBox(page, -1);
        const unscaled = await page.evaluate(() => document.getElementById('boite').offsetWidth);
        log(`  its box: ${box.width.toFixed(1)} x ${box.height.toFixed(1)} at ${box.x.toFixed(1)},${box.y.toFixed(1)}`);
        assert(Math.abs(box.width - unscaled * scale) < 1, 'the box is not drawn at the window\'s scale');
        assert(Math.abs(box.x + box.width / 2 - viewport.width / 2) < 1 && Math.abs(box.y + box.height / 2 - viewport.height / 2) < 1,
            'the box is not in the middle of the page');
        await drill.shot('without-zoom-box');
        await page.keyboard.press('Enter');
        const reader = new DescriptionReader(page);
        await wholeDrill(drill, reader);
        await page.close();
    } finally {
        server.nginx.kill();
        await engine.close();
    }
}

// The window's state of reach: hidden from readers, the controls that Tab reaches, whether a
// tap on "Nouveau calcul" reaches it.
const reach = (page) => page.evaluate(() => {
    const fenetre = document.getElementById('fenetre');
    const button = document.getElementById('Button1');
    const rect = button.getBoundingClientRect();
    return {
        hidden: fenetre.getAttribute('aria-hidden') === 'true',
        tabbable: [...fenetre.querySelectorAll('button, input')].filter((control) => control.tabIndex >= 0 &&
            control.closest('[hidden]') === null).length,
        pointed: document.elementFromPoint(rect.x + rect.width / 2, rect.y + rect.height / 2) === button,
    };
});

// Chromium with inert taken from the page's view (as Chrome before 102, Safari before 15.5): a
// phone held upright, the window under the advice to turn out of the reach of a reader, of Tab
// and of a tap, and in reach again once the learner goes on, "Nouveau calcul" focused.
async function withoutInert(browser, server) {
    const context = await browser.newContext({viewport: {width: 360, height: 740}, deviceScaleFactor: 3,
        isMobile: true, hasTouch: true, locale: 'fr-FR'});
    const page = await context.newPage();
    await page.addInitScript(() => { delete HTMLElement.prototype.inert; });
    await page.goto(server.url);
    await programStarted(page);
    await page.waitForFunction(() => !document.getElementById('tourner').hidden);
    const under = await reach(page);
    log(`  no inert, under the advice to turn: ${JSON.stringify(under)}`);
    assert.deepStrictEqual(under, {hidden: true, tabbable: 0, pointed: false}, 'the window in reach under the advice');
    for (let press = 0; press < 3; ++press) {
        await page.keyboard.press('Tab');
        assert(await page.evaluate(() => !document.getElementById('fenetre').contains(document.activeElement)),
            'Tab went into the window under the advice');
    }
    await page.evaluate(() => document.getElementById('tourner-non').focus());
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.activeElement?.id === 'Button1', null, {timeout: 10000});
    const back = await reach(page);
    log(`  gone on: ${JSON.stringify(back)}`);
    assert(!back.hidden && back.tabbable > 0 && back.pointed, 'the window not in reach again');
    await context.close();
}

module.exports = {inEngine, inChromium, withoutZoom, withoutInert};
