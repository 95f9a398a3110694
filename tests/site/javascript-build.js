// SPDX-License-Identifier: GPL-3.0-or-later
// The site where the browser refuses WebAssembly: served with the page's policy as Safari and iOS
// before 16 read it (they know no 'wasm-unsafe-eval', so for them the policy allows no
// WebAssembly), the page runs the program built as JavaScript (tibranok-js.js), which it alone
// fetches: the first frame, a whole drill and the calculators. And in Chromium, a browser with
// no WebAssembly at all.
'use strict';
const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {folders, log, startNginx, desktopContext} = require('./lib');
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

module.exports = {inEngine, inChromium};
