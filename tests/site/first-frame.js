// SPDX-License-Identifier: GPL-3.0-or-later
// The time to the first painted frame (the window drawn in its font), median of N cold loads,
// and the bytes on the wire, as nginx logged them; for the site, the time until a first press is
// acted on (the program started) beside it; with a FLOOR site too (the same page and window, no
// program), the same for it, loads of the two taken in turn, and the ratios. In Chromium, or in
// the ENGINE named (engines.js).
//   node tests/site/first-frame.js [--engine ENGINE] N SITE [FLOOR] OUTPUT
'use strict';
const fs = require('fs');
const path = require('path');
const {folders, setFolders, log, startNginx, firstPaint, programStarted} = require('./lib');
const {openEngine} = require('./engines');

// The first painted frame of cold loads (a new page with nothing cached each: a new browser
// context, or in WebKitGTK a new browser), and the bytes on the wire until then, as nginx logged
// them; with a floor, its loads and the site's taken in turn, in one run, and their ratios.
async function measureFirstFrame(engine, server, floorSite, loads) {
    const sites = [{name: 'TIBRANOK', server, times: [], bytes: [], ready: []}];
    if (floorSite) {
        sites.push({name: 'the floor', server: await startNginx({root: floorSite, name: 'nginx-floor'}), times: [], bytes: []});
    }
    try {
        for (let load = 0; load < loads; ++load) {
            for (const measured of sites) {
                // A load whose browser goes away under it (WebKitGTK's MiniBrowser, seen once in
                // a cold load) is said and taken again, once: these loads measure, the drill
                // checks.
                for (let attempt = 1; ; ++attempt) {
                    const page = await engine.newPage();
                    try {
                        fs.writeFileSync(measured.server.log, '');
                        const start = Date.now();
                        await page.goto(measured.server.url);
                        await firstPaint(page);
                        const polled = Date.now() - start;
                        if (measured.ready) {
                            await programStarted(page);
                        }
                        // The browser's own times from the navigation's start: its first
                        // contentful paint (the window's texts, in their font: the font is
                        // waited for), and when the program had started; where an engine
                        // has no paint timing, the time the page was seen drawn.
                        await page.waitForFunction(() => performance.getEntriesByName('first-contentful-paint').length > 0,
                            null, {timeout: 2000, polling: 20}).catch(() => {});
                        const timed = await page.evaluate(() => ({
                            paint: performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? null,
                            started: Number(document.getElementById('fenetre').dataset.demarre ?? NaN),
                        }));
                        measured.times.push(Math.round((timed.paint ?? polled) * 10) / 10);
                        measured.painted = timed.paint !== null;
                        if (measured.ready) {
                            measured.ready.push(Math.round(timed.started * 10) / 10);
                        }
                        measured.bytes.push(fs.readFileSync(measured.server.log, 'utf8').split('\n')
                            .map((line) => Number((line.match(/" \d{3} (\d+) /) || [0, 0])[1])).reduce((a, b) => a + b, 0));
                        await page.close();
                        break;
                    } catch (error) {
                        if (attempt === 2) {
                            throw error;
                        }
                        log(`  ${engine.name}, ${measured.name}: a cold load failed, taken again: ${error.message.split('\n')[0]}`);
                        await page.close().catch(() => {});
                    }
                }
            }
        }
    } finally {
        sites.slice(1).forEach((measured) => measured.server.nginx.kill());
    }
    const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
    for (const measured of sites) {
        measured.time = median(measured.times);
        measured.wire = median(measured.bytes);
        log(`${engine.name}, ${measured.name}: first ${measured.painted ? 'contentful paint' : 'painted frame'}, ` +
            `median ${measured.time} ms of ${loads} cold loads ` +
            `(${measured.times.join(', ')}); ${Math.round(measured.wire / 1024)} KiB on the wire in all (the page, and the program where there is one)` +
            (measured.ready ? `; a first press acted on after ${median(measured.ready)} ms (${measured.ready.join(', ')})` : ''));
    }
    if (sites.length === 2) {
        const [program, floor] = sites;
        log(`${engine.name}, TIBRANOK against the floor: first frame ${(program.time / floor.time).toFixed(2)} times ` +
            `the floor's, bytes on the wire ${(program.wire / floor.wire).toFixed(3)} times`);
    }
}

async function main() {
    const given = process.argv.slice(2);
    const engineName = given[0] === '--engine' ? given.splice(0, 2)[1] : 'chromium';
    const loads = Number(given.shift());
    setFolders(given[0], given[given.length - 1]);
    const floorSite = given.length === 3 ? path.resolve(given[1]) : null;
    fs.rmSync(folders.output, {recursive: true, force: true});
    fs.mkdirSync(folders.output, {recursive: true});
    const server = await startNginx();
    const engine = await openEngine(engineName);
    try {
        await measureFirstFrame(engine, server, floorSite, loads);
    } finally {
        await engine.close();
        server.nginx.kill();
    }
}

if (require.main === module) {
    main().catch((error) => {
        process.stderr.write(`${error.stack || error}\n`);
        process.exit(1);
    });
}

module.exports = {measureFirstFrame};
