// SPDX-License-Identifier: GPL-3.0-or-later
// The one-file page (TIBRANOK-VERSION.html) as a teacher hands it out: alone in a folder, opened
// from the disk (file://), in one engine (engines.js). The first frame and the program started;
// a whole drill by mouse and keyboard and both calculators, what the focused control says at
// each step (Chromium's accessibility tree; the page's own description elsewhere) and axe-core
// at each step; no request for anything but the file, no breach of its policy, nothing kept.
// Then the site's folder opened from the disk the same way: its page says, in French, to open
// the one-file page instead. Screenshots are left in the output folder.
//   node tests/site/one-file.js ENGINE SITE FILE OUTPUT
'use strict';
const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {pathToFileURL} = require('url');
const zlib = require('zlib');
const {figure, folders, setFolders, log, startNginx, Drill, readExercise} = require('./lib');
const {firstFrame} = require('./start');
const {openEngine} = require('./engines');
const {drillAndCalculators} = require('./drill');
const {Reader, DescriptionReader} = require('./screenreaders');

// What the page fetched (the Resource Timing entries of everything but data: addresses, which it
// holds), the breaches of its policy since LISTENING, and what it kept.
async function fetchedAndKept(page) {
    return page.evaluate(async () => {
        let caches_ = 'none';
        try {
            caches_ = typeof caches === 'undefined' ? 'none' : (await caches.keys()).length;
        } catch (error) {
            caches_ = 'refused'; // a file's page may have none
        }
        let databases = 'none';
        try {
            databases = indexedDB.databases ? (await indexedDB.databases()).length : 'none';
        } catch (error) {
            databases = 'refused';
        }
        const storage = (name) => {
            try {
                return window[name].length;
            } catch (error) {
                return 'refused';
            }
        };
        return {
            fetched: performance.getEntriesByType('resource').map((entry) => entry.name)
                .filter((name) => !name.startsWith('data:')),
            violations: window.tibranokViolations ?? [],
            cookie: document.cookie,
            local: storage('localStorage'),
            session: storage('sessionStorage'),
            databases,
            caches: caches_,
            worker: navigator.serviceWorker?.controller ? 'controlled' : 'none',
        };
    });
}

const nothingKept = (kept) => ['cookie', 'local', 'session', 'databases', 'caches'].every(
    (key) => ['', 0, 'none', 'refused'].includes(kept[key])) && kept.worker === 'none';

async function main() {
    const [engineName, site, file, output] = process.argv.slice(2);
    setFolders(site, output);
    fs.rmSync(folders.output, {recursive: true, force: true});
    fs.mkdirSync(folders.output, {recursive: true});
    const size = fs.statSync(file).size;
    // Small enough for a mail, a key, a Moodle resource.
    const limitKb = 300;
    figure('site.onefile.limit-kb', limitKb);
    assert(size <= limitKb * 1000, `the one-file page is ${size} bytes, more than ${limitKb} kB`);
    figure('site.onefile.kb', Math.round(size / 1000));
    figure('site.onefile.gzip.kb', Math.round(zlib.gzipSync(fs.readFileSync(file), {level: 9}).length / 1000));
    // A folder that holds nothing else.
    const alone = fs.mkdtempSync(path.join(os.tmpdir(), 'tibranok-file-'));
    const copy = path.join(alone, path.basename(file));
    fs.copyFileSync(file, copy);
    const engine = await openEngine(engineName);
    try {
        const page = await engine.newPage();
        log(`== ${engine.name} ${engine.version}: ${pathToFileURL(copy)} (${Math.round(size / 1000)} kB)`);
        const requests = [];
        if (engineName === 'chromium') { // Playwright's page: every request, those the policy refused too
            page.on('request', (request) => requests.push(request.url()));
        } else if (engineName === 'firefox') { // Puppeteer's page, over WebDriver BiDi
            page.page.on('request', (request) => requests.push(request.url()));
        }
        const begun = Date.now();
        await page.goto(pathToFileURL(copy).href);
        const drill = new Drill(page);
        drill.audited = true;
        await firstFrame(page, drill, begun);
        await page.evaluate(() => {
            window.tibranokViolations = [];
            document.addEventListener('securitypolicyviolation',
                (event) => window.tibranokViolations.push(`${event.violatedDirective} ${event.blockedURI}`));
        });
        await drill.audit('as the page opens');
        const reader = engineName === 'chromium' ? new Reader(page.context(), page) : new DescriptionReader(page);
        await reader.expectFocus({role: 'button', name: 'Nouveau calcul'}, 'as the page opens');
        await drillAndCalculators(drill, reader, 'what a screen reader is told');
        log('== what the page asked for and kept');
        const kept = await fetchedAndKept(page);
        log(`  requests: ${[...new Set(requests.map((url) => url.replace(/^(data:[^;,]*).*$/, '$1…')))].join(' ') ||
            '(not seen by this engine\'s driver)'}`);
        log(`  kept: ${JSON.stringify(kept)}`);
        for (const url of requests) {
            assert(url.startsWith('data:') || url === pathToFileURL(copy).href, `a request for ${url}`);
        }
        assert.deepStrictEqual(kept.fetched, [], 'the page fetched something');
        assert.deepStrictEqual(kept.violations, [], 'the page broke its policy');
        assert(nothingKept(kept), 'the page kept something');
        await page.close();

        log('== served as a plain file, by a server that knows nothing of it');
        const server = await startNginx({plain: true, root: alone, name: 'nginx-one-file'});
        try {
            const served = await engine.newPage();
            await served.goto(`${server.url}${path.basename(copy)}`);
            const drill = new Drill(served);
            await firstFrame(served, drill, Date.now());
            await drill.click('Button1');
            log(`  "Nouveau calcul": ${(await readExercise(served)).text}`);
            const kept = await fetchedAndKept(served);
            assert.deepStrictEqual(kept.fetched, [], 'the page served fetched something');
            assert(nothingKept(kept), 'the page served kept something');
            await served.close();
        } finally {
            server.nginx.kill();
        }

        log('== the site\'s folder opened from the disk');
        const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tibranok-folder-'));
        fs.cpSync(folders.site, folder, {recursive: true});
        assert(fs.existsSync(path.join(folder, 'TIBRANOK.html')), 'the site\'s folder has no TIBRANOK.html');
        const sitePage = await engine.newPage();
        await sitePage.goto(pathToFileURL(path.join(folder, 'index.html')).href);
        // An engine that lets a file's page fetch the files beside it (Firefox) starts the
        // program; the others refuse, and the page says what to do.
        await sitePage.waitForFunction(() => document.getElementById('etat')?.hidden === false ||
            document.getElementById('fenetre').dataset.demarre !== undefined, null, {timeout: 30000});
        const said = await sitePage.evaluate(() => document.getElementById('etat').hidden ? null
            : document.getElementById('etat').textContent);
        log(`  ${said === null ? 'the program started' : `it says: ${said}`}`);
        if (said !== null) {
            assert.match(said, /Ouvrez plutôt le fichier TIBRANOK\.html/, 'the site opened from a disk names the one-file page');
        }
        await sitePage.screenshot({path: path.join(folders.output, 'site-from-a-disk.png')});
        await sitePage.close();
        fs.rmSync(folder, {recursive: true, force: true});
    } finally {
        await engine.close();
        fs.rmSync(alone, {recursive: true, force: true});
    }
}

main().catch((error) => {
    process.stderr.write(`${error.stack || error}\n`);
    process.exit(1);
});
