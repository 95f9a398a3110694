// SPDX-License-Identifier: GPL-3.0-or-later
// Checks the site as a school would serve it: nginx on 127.0.0.1 (with the application/wasm type
// and compression), Debian's Chromium driven by Playwright. The first frame within a bounded
// wait, the window in the middle of the page; the manifest as Chromium reads it; then, with no
// network once the service worker has kept the site, a whole drill by mouse and keyboard (a
// wrong answer, the step, the second stage, "Bravo !"), each box's message read and closed, what
// a screen reader is told at each step, and both calculators, with a result and a conversion
// error; presses that come as a box closes; the requests and what the page kept; "Quitter",
// and what the page then shows. Then a plain static server; the program precompressed; the page
// while the program arrives, and when it cannot start; a phone by touch, and presses by touch as
// a box closes; a new version replacing the old. Screenshots are left in the output folder to be
// looked at.
//   node tests/site/run.js SITE OUTPUT
'use strict';
const fs = require('fs');
const path = require('path');
const {folders, setFolders, log, startNginx, desktopContext, launchChromium} = require('./lib');
const start = require('./start');
const {wholeDrill, calculators, quit, Drill, separatorOfTheLanguage} = require('./drill');
const {reloadOffline, versionChange} = require('./offline');
const {recordRequests, privacy} = require('./privacy');
const {Reader} = require('./screenreaders');
const {phone, tablets, longMessage} = require('./touch');
const {pressesAsBoxesClose, pressesByTouch, focusWithTheLearner} = require('./presses');
const audit = require('./audit');
const fallbacks = require('./fallbacks');

async function main() {
    setFolders(process.argv[2], process.argv[3]);
    fs.rmSync(folders.output, {recursive: true, force: true});
    fs.mkdirSync(folders.output, {recursive: true});
    const server = await startNginx();
    const browser = await launchChromium();
    const messages = [];
    try {
        const context = await desktopContext(browser);
        const page = await context.newPage();
        page.on('console', (message) => messages.push(message.text()));
        page.on('pageerror', (error) => messages.push(`page error: ${error}`));
        const requests = await recordRequests(page);
        const begun = Date.now();
        await page.goto(server.url);
        const drill = new Drill(page);
        drill.audited = true;
        await start.firstFrame(page, drill, begun);
        await drill.audit('as the page opens');
        await start.resized(page, drill);
        // As the desktop's window opens: "Nouveau calcul" has the focus, and the keyboard's focus
        // is the program's.
        const reader = new Reader(context, page);
        await reader.expectFocus({role: 'button', name: 'Nouveau calcul'}, 'as the page opens');
        log('== what a first visit fetches');
        start.weight();
        log('== installable');
        await start.installable(context, page);
        log('== offline: the service worker keeps the site; the rest is played with no network');
        await reloadOffline(context, page, drill);
        log('== a whole drill by mouse and keyboard, and what a screen reader is told');
        await reader.expectFocus({role: 'button', name: 'Nouveau calcul'}, 'as the page opens again');
        await wholeDrill(drill, reader);
        log('== the calculators');
        await calculators(drill, reader);
        fs.writeFileSync(path.join(folders.output, 'heard.txt'), reader.heard.join('\n') + '\n');
        log('== edges and focus rings, light and dark; forced colours');
        await audit.edges(page, 'light');
        await audit.edges(page, 'dark');
        await audit.forcedColours(page, drill);
        log('== a message longer than the screen');
        await longMessage(drill, 'a laptop');
        log('== presses as a box closes, by mouse and by the keyboard');
        await pressesAsBoxesClose(drill, 'mouse');
        await pressesAsBoxesClose(drill, 'keyboard');
        log('== the focus kept where the learner puts it, as a box closes');
        await focusWithTheLearner(drill, 6);
        log('== what the page asked for and kept');
        await privacy(page, server, requests);
        log('== "Quitter"');
        await quit(drill);
        await context.setOffline(false);
        log('== a plain static server');
        await start.plainServer(browser);
        log('== precompressed');
        await start.precompressed(browser);
        log('== the page while the program arrives');
        await start.loading(browser, server);
        log('== when the program cannot start');
        await start.failures(browser, server);
        log('== where WebAssembly is refused: the program built as JavaScript');
        await fallbacks.inChromium(browser, server);
        log('== with no inert (Chrome before 102, Safari before 15.5): the window out of reach all the same');
        await fallbacks.withoutInert(browser, server);
        log('== the display scales of a mouse\'s screen');
        await start.displayScales(browser, server);
        log('== zoomed to 200 % and 400 %, and with WCAG\'s text spacing');
        await audit.zoomed(browser, server);
        log('== a language whose decimal separator is not one of the conversions\'');
        await separatorOfTheLanguage(browser, server);
        log('== tablets and phones');
        await tablets(browser, server);
        log('== a phone, by touch');
        await phone(browser, server);
        log('== presses as a box closes, by touch');
        await pressesByTouch(browser, server);
        log('== a new version');
        await versionChange(browser);
        log('== the markup, as the W3C\'s validator reads it');
        audit.validate();
    } finally {
        fs.writeFileSync(path.join(folders.output, 'console.txt'), messages.join('\n') + '\n');
        await browser.close();
        server.nginx.kill();
    }
}

main().catch((error) => {
    process.stderr.write(`${error.stack || error}\n`);
    process.exit(1);
});
