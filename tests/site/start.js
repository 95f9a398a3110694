// SPDX-License-Identifier: GPL-3.0-or-later
// The page as it starts: the first frame, the window at its designed size in the middle of the
// page; the manifest; a plain static server; the program precompressed; the page while the
// program arrives; what it says when the program cannot start.
'use strict';
const assert = require('assert');
const fs = require('fs');
const http = require('http');
const path = require('path');
const {figure, folders, log, startNginx, desktopViewport, desktopContext, firstFrameSeconds, firstPaint,
    programStarted, resizedTo, design} = require('./lib');
const {describedWhereDrawn} = require('./screenreaders');

// The first frame of the page opened in the drill's page, in any engine: within the bounded
// wait, the window's client area in the middle of the page, on whole pixels, each control where
// the design has it; the window's picture kept.
async function firstFrame(page, drill, start) {
    await firstPaint(page);
    const painted = Date.now() - start;
    await programStarted(page);
    const box = await drill.window();
    log(`first painted frame after ${painted} ms, the program started after ${Date.now() - start} ms; ` +
        `the window's client area at ${box.x},${box.y}, ${box.width} x ${box.height}`);
    // In the middle of the page (its size is held against the desktop's by scripts/web).
    assert(Math.abs(box.x + box.width / 2 - desktopViewport.width / 2) <= 1 &&
        Math.abs(box.y + box.height / 2 - desktopViewport.height / 2) <= 1,
        'the window is not in the middle of the page');
    assert(Number.isInteger(box.x) && Number.isInteger(box.y), 'the window is not on whole pixels');
    await drill.shot('first-frame');
    await page.screenshot({path: path.join(folders.output, 'window.png'), clip: box});
    await describedWhereDrawn(drill, 'as the page opens');
}

// The page resized (a browser window made smaller): the window moves to the new middle, whole.
async function resized(page, drill) {
    await resizedTo(page, {width: 900, height: 700});
    await describedWhereDrawn(drill, 'in a smaller page');
    await resizedTo(page, desktopViewport);
}

// What Chromium makes of the manifest: no error, and nothing that keeps it from offering to
// install the page but the private window Playwright opens.
async function installable(context, page) {
    const cdp = await context.newCDPSession(page);
    const manifest = await cdp.send('Page.getAppManifest');
    const errors = (await cdp.send('Page.getInstallabilityErrors')).installabilityErrors
        .map((error) => error.errorId);
    log(`  manifest errors ${JSON.stringify(manifest.errors)}, installability ${JSON.stringify(errors)}`);
    assert.deepStrictEqual(manifest.errors, []);
    assert.strictEqual(JSON.parse(manifest.data).name, 'TIBRANOK');
    assert.deepStrictEqual(errors.filter((error) => error !== 'in-incognito'), [], 'Chromium would not install it');
}

// A plain static server (the page's types but not WebAssembly's, no compression): the page
// starts all the same.
// With a mouse, at the display scales Windows and desktops offer, the window is drawn as the
// desktop's: a whole number of screen pixels for each of the design's, the nearest to the scale
// (at 125 % one, at 150 % two), where it fits (a 1280 x 800 page).
async function displayScales(browser, server) {
    const seen = [];
    for (const [ratio, screenPixels] of [[1, 1], [1.25, 1], [1.5, 2], [1.75, 2], [2, 2], [2.5, 3]]) {
        const context = await browser.newContext({viewport: {width: 1280, height: 800}, deviceScaleFactor: ratio,
            locale: 'fr-FR'});
        const page = await context.newPage();
        await page.goto(server.url);
        await firstPaint(page);
        const drawn = await page.evaluate(() => document.getElementById('Fm').getBoundingClientRect().width);
        const perDesignPixel = drawn * ratio / design.width;
        assert(Math.abs(perDesignPixel - screenPixels) < 0.01, `at ${ratio * 100} %, the window is drawn at ` +
            `${perDesignPixel.toFixed(3)} screen pixels for each of the design's, not ${screenPixels}`);
        seen.push(`${ratio * 100} %: ${screenPixels}`);
        await context.close();
    }
    log(`  screen pixels for each of the design's, with a mouse: ${seen.join(', ')}`);
}

async function plainServer(browser) {
    const server = await startNginx({plain: true});
    try {
        const page = await browser.newPage({viewport: {width: 1024, height: 768}});
        const start = Date.now();
        await page.goto(server.url);
        await firstPaint(page);
        log(`first painted frame from a plain static server after ${Date.now() - start} ms`);
        await page.close();
    } finally {
        server.nginx.kill();
    }
}

// The program precompressed, as the site is made (tibranok.wasm.gz and .br beside it) and as the
// README tells a school's web team to serve it (nginx's gzip_static and brotli_static on): the
// page starts, the browser gets one of them (Chromium asks for brotli from a secure origin,
// 127.0.0.1 among them), and a client that asks for brotli or for gzip alone gets that file.
async function precompressed(browser) {
    const folder = folders.site;
    const sizes = {};
    for (const suffix of ['', '.gz', '.br']) {
        sizes[suffix || 'raw'] = fs.statSync(path.join(folder, `tibranok.wasm${suffix}`)).size;
    }
    const server = await startNginx({root: folder, name: 'nginx-precompressed', precompressed: true});
    try {
        const context = await desktopContext(browser);
        const page = await context.newPage();
        const start = Date.now();
        await page.goto(server.url);
        await programStarted(page); // the program is fetched after the first frame
        const sent = fs.readFileSync(server.log, 'utf8').split('\n')
            .map((line) => line.match(/"GET \/tibranok\.wasm[^"]*" 200 (\d+) /)).find(Boolean);
        log(`the program started after ${Date.now() - start} ms; tibranok.wasm sent as ${sent?.[1]} bytes, ` +
            `tibranok.wasm.gz is ${sizes['.gz']}`);
        assert(sent && [sizes['.gz'], sizes['.br']].includes(Number(sent[1])), 'the precompressed program was not sent');
        await context.close();
        const asked = (encoding) => new Promise((resolve, reject) => {
            http.get(`${server.url}tibranok.wasm`, {headers: {'Accept-Encoding': encoding}}, (response) => {
                let length = 0;
                response.on('data', (chunk) => { length += chunk.length; });
                response.on('end', () => resolve({encoding: response.headers['content-encoding'], length,
                    type: response.headers['content-type']}));
            }).on('error', reject);
        });
        const brotli = await asked('br');
        const gzip = await asked('gzip');
        log(`  tibranok.wasm ${sizes.raw} bytes, .gz ${sizes['.gz']}, .br ${sizes['.br']}; asked for brotli: ` +
            `${JSON.stringify(brotli)}, for gzip: ${JSON.stringify(gzip)}`);
        assert.deepStrictEqual(brotli, {encoding: 'br', length: sizes['.br'], type: 'application/wasm'});
        assert.deepStrictEqual(gzip, {encoding: 'gzip', length: sizes['.gz'], type: 'application/wasm'});
    } finally {
        server.nginx.kill();
    }
}

// The page while the program arrives over a slow network: French, the window drawn at once in
// its font, taking no input until the program has started; then it does.
async function loading(browser, server) {
    const context = await desktopContext(browser);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {offline: false, latency: 400,
        downloadThroughput: 64 * 1024, uploadThroughput: 64 * 1024});
    await page.goto(server.url);
    await firstPaint(page);
    const shown = await page.evaluate(() => ({
        lang: document.documentElement.lang,
        title: document.title,
        started: document.getElementById('fenetre').dataset.demarre !== undefined,
        inert: document.getElementById('fenetre').inert,
        button: document.getElementById('Button1').textContent,
    }));
    log(`  while the program arrives: ${JSON.stringify(shown)}`);
    await page.screenshot({path: path.join(folders.output, 'loading.png')});
    assert.deepStrictEqual(shown, {lang: 'fr', title: 'TIBRANOK', started: false, inert: true, button: 'Nouveau calcul'});
    await programStarted(page);
    assert(!(await page.evaluate(() => document.getElementById('fenetre').inert)), 'the window takes no input');
    await context.close();
}

// What the page says when the program cannot start: a server that lacks the program.
async function failures(browser, server) {
    const cases = [
        ['the program missing on the server',
            (page) => page.route('**/tibranok.wasm', (route) => route.fulfill({status: 404})),
            'TIBRANOK n’a pas pu être chargé. Vérifiez la connexion, puis rechargez la page.'],
    ];
    for (const [what, prepare, expected] of cases) {
        const context = await desktopContext(browser);
        const page = await context.newPage();
        await prepare(page);
        await page.goto(server.url);
        await page.waitForFunction(() => !document.getElementById('etat').hidden, null, {timeout: 30000});
        const said = await page.evaluate(() => ({text: document.getElementById('etat').textContent,
            window: !document.getElementById('fenetre').hidden}));
        log(`  ${what}: "${said.text}"`);
        assert(said.text.startsWith(expected) && !said.window, `${what}, the page says ${JSON.stringify(said)}`);
        await context.close();
    }
}

// What a first visit fetches: the page, its files and everything the service worker keeps for
// offline use (the files its list names, and itself), the font included; compressed as
// nginx's default gzip (level 1) and as the site's precompressed brotli (quality 11) send it.
// At most 250 KB with brotli and 350 KB with gzip.
function weight() {
    const zlib = require('zlib');
    const worker = fs.readFileSync(path.join(folders.site, 'sw.js'), 'utf8');
    const listed = JSON.parse(worker.match(/^const files = (\[.*\]);$/m)[1].replaceAll("'", '"'))
        .map((file) => (file === './' ? 'index.html' : file.replace(/^\.\//, '')));
    const files = [...new Set([...listed, 'sw.js'])];
    const sizes = Object.fromEntries(files.map((file) => {
        const bytes = fs.readFileSync(path.join(folders.site, file));
        return [file, {raw: bytes.length, gzip: zlib.gzipSync(bytes, {level: 1}).length,
            brotli: zlib.brotliCompressSync(bytes, {params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 11}}).length}];
    }));
    // The files' sizes as KEY says, of those whose name matches PATTERN.
    const total = (key, pattern = /./) => files.filter((file) => pattern.test(file))
        .reduce((sum, file) => sum + sizes[file][key], 0);
    const [raw, gzip, brotli] = ['raw', 'gzip', 'brotli'].map((key) => total(key));
    const kb = (bytes) => `${(bytes / 1000).toFixed(1)} KB`;
    const each = files.map((file) => `${file} ${(sizes[file].brotli / 1000).toFixed(1)}`);
    log(`  a first visit fetches ${files.length} files: ${kb(raw)}, ${kb(gzip)} with nginx's default gzip, ` +
        `${kb(brotli)} with brotli (each with brotli, KB: ${each.join(', ')})`);
    figure('site.first-visit.files', files.length);
    // What the documents say the weight is made of, with brotli.
    const parts = {program: /^tibranok\.wasm$/, font: /\.woff2$/, icons: /^tibranok(-\d+\.png|\.svg)$/,
        licences: /^licences\//};
    for (const [part, pattern] of Object.entries(parts)) {
        figure(`site.first-visit.${part}.brotli-kb`, total('brotli', pattern) / 1000, {tolerance: 0.05});
    }
    figure('site.first-visit.program.raw-kb', total('raw', parts.program) / 1000, {tolerance: 0.05});
    figure('site.first-visit.raw-kb', raw / 1000, {tolerance: 0.05});
    figure('site.first-visit.brotli-kb', brotli / 1000, {tolerance: 0.05});
    figure('site.first-visit.gzip-kb', gzip / 1000, {tolerance: 0.05});
    assert(brotli <= 250000, `a first visit fetches ${kb(brotli)} with brotli, more than 250 KB`);
    assert(gzip <= 350000, `a first visit fetches ${kb(gzip)} with gzip, more than 350 KB`);
}

module.exports = {firstFrame, resized, displayScales, installable, plainServer, precompressed, loading, failures, weight};
