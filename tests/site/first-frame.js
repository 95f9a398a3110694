// SPDX-License-Identifier: GPL-3.0-or-later
// The time to the first painted frame, median of N cold loads, and the bytes on the wire, as
// nginx logged them; with a FLOOR site too, the same for it, loads of the two taken in turn, and
// the ratios.
//   node tests/site/first-frame.js N SITE [FLOOR] OUTPUT
'use strict';
const fs = require('fs');
const path = require('path');
const {folders, setFolders, log, startNginx, desktopContext, launchChromium, firstPaint} = require('./lib');

const loads = Number(process.argv[2]);
const given = process.argv.slice(3);
setFolders(given[0], given[given.length - 1]);
const floorSite = given.length === 3 ? path.resolve(given[1]) : null;

// The first painted frame of cold loads (a new browser context each, nothing cached), and the
// bytes on the wire until then, as nginx logged them; with a floor, its loads and the site's
// taken in turn, in one run, and their ratios.
async function measureFirstFrame(browser, server) {
    const sites = [{name: 'TIBRANOK', server, times: [], bytes: []}];
    if (floorSite) {
        sites.push({name: 'the floor', server: await startNginx({root: floorSite, name: 'nginx-floor'}), times: [], bytes: []});
    }
    try {
        for (let load = 0; load < loads; ++load) {
            for (const measured of sites) {
                const context = await desktopContext(browser);
                const page = await context.newPage();
                fs.writeFileSync(measured.server.log, '');
                const start = Date.now();
                await page.goto(measured.server.url);
                await firstPaint(page);
                measured.times.push(Date.now() - start);
                measured.bytes.push(fs.readFileSync(measured.server.log, 'utf8').split('\n')
                    .map((line) => Number((line.match(/" \d{3} (\d+) /) || [0, 0])[1])).reduce((a, b) => a + b, 0));
                await context.close();
            }
        }
    } finally {
        sites.slice(1).forEach((measured) => measured.server.nginx.kill());
    }
    const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
    for (const measured of sites) {
        measured.time = median(measured.times);
        measured.wire = median(measured.bytes);
        log(`${measured.name}: first painted frame, median ${measured.time} ms of ${loads} cold loads ` +
            `(${measured.times.join(', ')}); ${Math.round(measured.wire / 1024)} KiB on the wire until then`);
    }
    if (sites.length === 2) {
        const [program, floor] = sites;
        log(`TIBRANOK against the floor: first frame ${(program.time / floor.time).toFixed(2)} times the floor's, ` +
            `bytes on the wire ${(program.wire / floor.wire).toFixed(3)} times`);
    }
}

async function main() {
    fs.rmSync(folders.output, {recursive: true, force: true});
    fs.mkdirSync(folders.output, {recursive: true});
    const server = await startNginx();
    const browser = await launchChromium();
    try {
        await measureFirstFrame(browser, server);
    } finally {
        await browser.close();
        server.nginx.kill();
    }
}

main().catch((error) => {
    process.stderr.write(`${error.stack || error}\n`);
    process.exit(1);
});
