// SPDX-License-Identifier: GPL-3.0-or-later
// The site in another engine than Chromium's (engines.js: Firefox ESR, WebKitGTK), served by
// nginx: the first frame, the window in the middle of the page, each control where designed;
// then, with the server stopped and the page reloaded from the service worker alone, a whole
// drill by mouse and keyboard (a wrong answer, the window out of reach under its box, the step,
// the second stage, "Bravo !"), what the focused control says at each step, both calculators
// with a result and an error each, their result boxes refusing every way of typing, presses
// that come as a box closes, and "Quitter"; then the first frame beside the floor's.
// Screenshots are left in the output folder.
//   node tests/site/run-engine.js ENGINE SITE FLOOR OUTPUT
'use strict';
const fs = require('fs');
const path = require('path');
const {folders, setFolders, log, startNginx, firstPaint, programStarted, keptForOffline} = require('./lib');
const {firstFrame} = require('./start');
const {openEngine} = require('./engines');
const {drillAndCalculators, quit, Drill} = require('./drill');
const {DescriptionReader} = require('./screenreaders');
const {measureFirstFrame} = require('./first-frame');
const {smallTablet} = require('./touch');
const {pressesAsBoxesClose, focusWithTheLearner} = require('./presses');
const fallbacks = require('./fallbacks');

const firstFrameLoads = 9;

async function main() {
    const [engineName, site, floor, output] = process.argv.slice(2);
    setFolders(site, output);
    fs.rmSync(folders.output, {recursive: true, force: true});
    fs.mkdirSync(folders.output, {recursive: true});
    const engine = await openEngine(engineName);
    let server = await startNginx();
    try {
        const page = await engine.newPage();
        log(`== ${engine.name} ${engine.version}`);
        const begun = Date.now();
        await page.goto(server.url);
        const drill = new Drill(page);
        await firstFrame(page, drill, begun);
        const reader = new DescriptionReader(page);
        await reader.expectFocus({role: 'button', name: 'Nouveau calcul'}, 'as the page opens');
        log('== offline: the service worker keeps the site; the server is stopped, the page reloaded');
        await keptForOffline(page);
        server.nginx.kill();
        await page.reload();
        try {
            await drill.window();
            await firstPaint(page);
            await programStarted(page);
        } catch (error) {
            await page.screenshot({path: path.join(folders.output, 'offline-failed.png')});
            log(`  the page offline: ${JSON.stringify(await page.evaluate(() => document.body.innerText))}`);
            throw error;
        }
        await drillAndCalculators(drill, reader, 'the page\'s description at each step');
        log('== presses as a box closes, by mouse and by the keyboard');
        await pressesAsBoxesClose(drill, 'mouse');
        await pressesAsBoxesClose(drill, 'keyboard');
        log('== the focus kept where the learner puts it, as a box closes');
        await focusWithTheLearner(drill);
        log('== "Quitter"');
        await quit(drill);
        await page.close();
        log('== where WebAssembly is refused (the policy as Safari before 16 reads it): the program built as JavaScript');
        await fallbacks.inEngine(engine);
        if (engineName === 'firefox') {
            log('== with no CSS zoom (Firefox before 126): the window and its box scaled by a transform');
            await fallbacks.withoutZoom();
        }
        log('== the first frame beside the floor\'s');
        server = await startNginx({name: 'nginx-first-frame'});
        await measureFirstFrame(engine, server, path.resolve(floor), firstFrameLoads);
        log('== a small tablet\'s page, and a keyboard over half of it');
        await smallTablet(engine, server);
    } finally {
        await engine.close();
        server.nginx.kill();
    }
}

main().catch((error) => {
    process.stderr.write(`${error.stack || error}\n`);
    process.exit(1);
});
