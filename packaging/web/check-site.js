// SPDX-License-Identifier: GPL-3.0-or-later
// Checks the site as a school would serve it: nginx on 127.0.0.1 (with the application/wasm type
// and compression), Debian's Chromium driven by Playwright. The first frame within a bounded
// wait; the controls at their designed places (a screenshot of the window, beside the places the
// desktop tests click); a whole drill by mouse and keyboard (a wrong answer, the step, the
// second stage, "Bravo !"), each box's message read and closed; both calculators, with a result
// and a conversion error; "Quitter", and what the page then shows. Screenshots are left in the
// output folder to be looked at.
//   node packaging/web/check-site.js SITE OUTPUT
// With --first-frame N, only the time to the first painted frame, median of N cold loads, and
// the bytes on the wire, as nginx logged them:
//   node packaging/web/check-site.js --first-frame N SITE OUTPUT
'use strict';
const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const net = require('net');
const path = require('path');
const {chromium} = require('playwright-core');

const firstFrameOnly = process.argv[2] === '--first-frame';
const loads = firstFrameOnly ? Number(process.argv[3]) : 0;
const [site, output] = process.argv.slice(firstFrameOnly ? 4 : 2).map((name) => path.resolve(name));
const here = __dirname;
const firstFrameSeconds = 60;

function log(text) {
    process.stdout.write(`${text}\n`);
}

function freePort() {
    return new Promise((resolve) => {
        const server = net.createServer().listen(0, '127.0.0.1', () => {
            const {port} = server.address();
            server.close(() => resolve(port));
        });
    });
}

// nginx with a configuration of its own, in the output folder: the site as its root; configured
// as a school's web team would (the WebAssembly type, compression), or plain, with neither.
async function startNginx(plain = false) {
    const port = await freePort();
    const folder = path.join(output, plain ? 'nginx-plain' : 'nginx');
    fs.mkdirSync(folder, {recursive: true});
    const config = path.join(folder, 'nginx.conf');
    fs.writeFileSync(config, fs.readFileSync(path.join(here, 'nginx.conf.in'), 'utf8')
        .replaceAll('@FOLDER@', folder).replaceAll('@PORT@', String(port))
        .replaceAll('@SITE@', site)
        .replaceAll('@PLAIN@', 'the types of the page alone and gzip off')
        .replaceAll('@TYPES@', plain
            ? 'types { text/html html; text/css css; text/javascript js; image/svg+xml svg; text/plain txt; }'
            : 'include /etc/nginx/mime.types; # application/wasm among them')
        .replaceAll('@GZIP@', plain ? 'off' : 'on')
        .replaceAll('@USER@', process.getuid() === 0 ? 'user root;' : ''));
    const nginx = childProcess.spawn('nginx', ['-e', path.join(folder, 'error.log'), '-p', folder,
        '-c', config], {stdio: 'inherit'});
    for (let attempt = 0; attempt < 100; ++attempt) {
        const answered = await new Promise((resolve) => {
            const socket = net.connect(port, '127.0.0.1', () => { socket.end(); resolve(true); });
            socket.on('error', () => resolve(false));
        });
        if (answered) {
            return {nginx, url: `http://127.0.0.1:${port}/`, log: path.join(folder, 'access.log')};
        }
        await new Promise((resolve) => setTimeout(resolve, 100));
    }
    throw new Error('nginx did not answer');
}

function chromiumPath() {
    const found = (process.env.PATH || '').split(':')
        .map((folder) => path.join(folder, 'chromium'))
        .find((candidate) => fs.existsSync(candidate));
    assert(found, 'no chromium on PATH (Debian package chromium)');
    return found;
}

// The design's places, as the desktop tests click them (tests/harness/places).
function places() {
    const result = {};
    for (const line of fs.readFileSync(path.join(here, '../../tests/harness/places'), 'utf8').split('\n')) {
        const [name, left, top] = line.trim().split(/\s+/);
        if (name && !name.startsWith('#')) {
            result[name] = {x: Number(left), y: Number(top)};
        }
    }
    return result;
}

class Drill {
    constructor(page) {
        this.page = page;
        this.places = places();
        this.shots = 0;
    }

    // The window's client area: its canvas, in the page.
    async window() {
        const canvas = this.page.locator('.qt-window-canvas-container canvas').first();
        await canvas.waitFor({state: 'visible', timeout: firstFrameSeconds * 1000});
        return canvas.boundingBox();
    }

    async click(name) {
        const box = await this.window();
        const place = this.places[name];
        assert(place, `no place for ${name}`);
        await this.page.mouse.click(box.x + place.x, box.y + place.y);
        await this.page.waitForTimeout(150);
    }

    async type(name, text) {
        await this.click(name);
        await this.page.keyboard.press('Control+A');
        await this.page.keyboard.type(text);
    }

    // Types the texts into the boxes from the one named on, going on with Tab: in the desktop's
    // tab order, each lands in its box.
    async typeInTabOrder(first, texts) {
        await this.type(first, texts[0]);
        for (const text of texts.slice(1)) {
            await this.page.keyboard.press('Tab');
            await this.page.keyboard.type(text);
        }
    }

    async shot(name) {
        const file = path.join(output, `${String(++this.shots).padStart(2, '0')}-${name}.png`);
        await this.page.screenshot({path: file});
        return file;
    }
}

// Qt's accessibility mirror, switched on as a screen reader's user would: the button Qt adds for
// it is hidden from the pointer, so it is pressed from the page.
async function enableMirror(page) {
    await page.evaluate(() => {
        const walk = (root) => {
            for (const element of root.querySelectorAll('*')) {
                if (element.shadowRoot) {
                    walk(element.shadowRoot);
                }
                if (element.tagName === 'BUTTON' && element.textContent === 'Enable Screen Reader') {
                    element.click();
                }
            }
        };
        walk(document);
    });
    await page.waitForTimeout(300);
}

// Every element of the mirror by its id ("QApplication.Fm.Numer1"): its text, and whether it is
// shown.
async function mirror(page) {
    return page.evaluate(() => {
        const found = {};
        const walk = (root) => {
            for (const element of root.querySelectorAll('*')) {
                if (element.shadowRoot) {
                    walk(element.shadowRoot);
                }
                if (element.id && element.id.startsWith('QApplication')) {
                    found[element.id] = {
                        text: element.tagName === 'INPUT' ? element.innerHTML || element.value : element.textContent,
                        shown: element.getAttribute('aria-hidden') !== 'true',
                    };
                }
            }
        };
        walk(document);
        return found;
    });
}

// The open message box's text, or null: the mirror of its label.
async function openBox(page) {
    const elements = await mirror(page);
    const label = Object.keys(elements).find((id) => id.endsWith('qt_msgbox_label') && elements[id].shown);
    return label ? elements[label].text : null;
}

// Presses the open box's "OK" with the pointer: a message box's one button sits at its bottom
// right, half its height (25) and a margin (11) from the edges.
async function clickBoxButton(page) {
    const windows = page.locator('.qt-window');
    const box = await windows.nth((await windows.count()) - 1).locator('canvas').first().boundingBox();
    await page.mouse.click(box.x + box.width - 11 - 40, box.y + box.height - 11 - 12);
}

async function expectBox(drill, text, shotName, byPointer = false) {
    let shown = null;
    for (let attempt = 0; attempt < 50 && shown === null; ++attempt) {
        shown = await openBox(drill.page);
        if (shown === null) {
            await drill.page.waitForTimeout(100);
        }
    }
    assert.strictEqual(shown, text, `the box says ${JSON.stringify(shown)}`);
    log(`  box: "${shown}"`);
    if (shotName) {
        await drill.shot(shotName);
    }
    // Closed with Return, as on the desktop, or with the pointer on "OK".
    if (byPointer) {
        await clickBoxButton(drill.page);
    } else {
        await drill.page.keyboard.press('Enter');
    }
    for (let attempt = 0; attempt < 50 && (await openBox(drill.page)) !== null; ++attempt) {
        await drill.page.waitForTimeout(100);
    }
    assert.strictEqual(await openBox(drill.page), null, 'the box did not close');
}

function gcd(a, b) {
    return b === 0 ? a : gcd(b, a % b);
}

async function readExercise(page) {
    const m = await mirror(page);
    const value = (name) => m[`QApplication.Fm.${name}`].text.trim();
    const [n1, d1, n2, d2] = ['Numer1', 'Denom1', 'Numer2', 'Denom2'].map((name) => Number(value(name)));
    const sign = value('sign1');
    const common = Math.max(d1, d2);
    const s1 = n1 * (common / d1);
    const s2 = n2 * (common / d2);
    const numer = sign === '+' ? s1 + s2 : s1 - s2;
    const g = gcd(numer, common);
    return {n1, d1, sign, n2, d2, common, s1, s2, numer, g, text: `${n1}/${d1} ${sign} ${n2}/${d2}`};
}

async function wholeDrill(drill) {
    const page = drill.page;
    await enableMirror(page);
    // New exercises until one has two denominators and a result to simplify that is no whole
    // number, as the desktop's session with Orca plays.
    let exercise = null;
    for (let draw = 0; draw < 60; ++draw) {
        await drill.click('Button1');
        const candidate = await readExercise(page);
        if (candidate.d1 !== candidate.d2 && candidate.g > 1 && candidate.numer % candidate.common !== 0) {
            exercise = candidate;
            break;
        }
    }
    assert(exercise, 'no exercise to simplify in 60 draws');
    log(`  exercise ${exercise.text} = ${exercise.numer}/${exercise.common}, lowest terms ` +
        `${exercise.numer / exercise.g}/${exercise.common / exercise.g}`);
    await drill.shot('exercise');

    // A wrong answer; while its box is open, the window takes no other input.
    await drill.typeInTabOrder('Edit1', [String(exercise.numer + 1), String(exercise.common)]);
    await drill.click('valid');
    assert.strictEqual(await openBox(page) ?? (await page.waitForTimeout(500), await openBox(page)),
        'Calcul à revoir');
    await drill.click('Button1'); // under the box: nothing happens
    assert.strictEqual((await readExercise(page)).text, exercise.text, 'the window took a click under the box');
    // The click under the box has taken the page's focus from it (Qt does not give it back), so
    // this box is closed with the pointer.
    await expectBox(drill, 'Calcul à revoir', 'verdict-box', true);

    // The step, then the result over the common denominator: to be simplified.
    await drill.click('more');
    await drill.typeInTabOrder('Edit1', [exercise.s1, exercise.common, exercise.s2, exercise.common,
        exercise.numer, exercise.common].map(String));
    await drill.shot('step');
    await drill.click('valid');
    // The handler goes on only once the box is closed: the second stage's boxes come after it.
    const secondStageShown = async () => (await mirror(page))['QApplication.Fm.Edit7'].shown;
    await page.waitForTimeout(300);
    assert(!(await secondStageShown()), 'the second stage came before its box was closed');
    await expectBox(drill, 'Simplifiez cette fraction au maximum');
    assert(await secondStageShown(), 'the second stage did not come when its box was closed');
    // The second stage: an equivalent fraction that is not the lowest, then the lowest terms.
    if (exercise.g % 2 === 0 && exercise.g > 2) {
        await drill.type('Edit7', String(exercise.numer / 2));
        await drill.type('Edit8', String(exercise.common / 2));
        await drill.click('valid');
        await expectBox(drill, 'On peut simplifier davantage');
    }
    await drill.typeInTabOrder('Edit7', [exercise.numer / exercise.g, exercise.common / exercise.g].map(String));
    await drill.shot('second-stage');
    await drill.click('valid');
    await expectBox(drill, 'Bravo !', 'bravo');
}

// Whether a result box shows the expected text: its pixels, with its start and then its end in
// view (Home, End; the focus then gone on with Tab), are those it shows once that text is typed
// into it, and not those of another text. Qt's mirror of a box does not hold its value, so the
// pixels tell.
async function boxShows(drill, name, expected, other) {
    const place = drill.places[name];
    const window = await drill.window();
    // The result boxes are 49 x 26, their centre the place.
    const clip = {x: window.x + place.x - 24, y: window.y + place.y - 12, width: 49, height: 26};
    const views = async () => {
        const pixels = [];
        for (const key of ['Home', 'End']) {
            await drill.click(name);
            await drill.page.keyboard.press(key);
            await drill.page.keyboard.press('Tab');
            await drill.page.waitForTimeout(200);
            pixels.push(await drill.page.screenshot({clip}));
        }
        return Buffer.concat(pixels);
    };
    const shown = await views();
    await drill.type(name, other);
    assert(!shown.equals(await views()), `${name} shows ${other} as well as ${expected}`);
    await drill.type(name, expected);
    return shown.equals(await views());
}

async function calculators(drill) {
    const page = drill.page;
    await drill.type('Edit9', '6');
    await drill.type('Edit10', '7');
    await drill.click('Button3');
    await page.waitForTimeout(300);
    assert(await boxShows(drill, 'Edit11', '42', '43'), '6 x 7 does not show 42');
    log('  6 x 7 shows 42');
    await drill.type('Edit12', '22');
    await drill.type('Edit13', '7');
    await drill.click('Button4');
    await page.waitForTimeout(300);
    await drill.shot('calculators');
    assert(await boxShows(drill, 'Edit14', '3,14285714285714', '3,14285714285715'), '22 : 7 does not show 3,14285714285714');
    log('  22 : 7 shows 3,14285714285714');
    await drill.type('Edit9', 'abc');
    await drill.click('Button3');
    await expectBox(drill, "'abc' is not a valid integer value.", 'error-box');
    await drill.type('Edit12', '5');
    await drill.type('Edit13', '0');
    await drill.click('Button4');
    await expectBox(drill, 'Floating point division by zero.');
}

// Waits, within the bounded wait, until the window's canvas shows more than a background: its
// texts and frames drawn.
async function firstPaint(page) {
    await page.waitForFunction(() => {
        const find = (root) => {
            for (const element of root.querySelectorAll('*')) {
                if (element.tagName === 'CANVAS' && element.closest('.qt-window-canvas-container')) {
                    return element;
                }
                const inner = element.shadowRoot && find(element.shadowRoot);
                if (inner) {
                    return inner;
                }
            }
            return null;
        };
        const canvas = find(document);
        if (!canvas || canvas.width === 0) {
            return false;
        }
        const pixels = canvas.getContext('2d').getImageData(0, 0, Math.min(canvas.width, 583),
            Math.min(canvas.height, 348)).data;
        const colours = new Set();
        for (let i = 0; i < pixels.length && colours.size < 3; i += 4 * 7) {
            colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
        }
        return colours.size >= 3;
    }, null, {timeout: firstFrameSeconds * 1000, polling: 20});
}

// The first painted frame of cold loads (a new browser context each, nothing cached), and the
// bytes the last load took on the wire.
async function measureFirstFrame(browser, server) {
    const times = [];
    for (let load = 0; load < loads; ++load) {
        const context = await browser.newContext({viewport: {width: 1024, height: 768}, locale: 'fr-FR'});
        const page = await context.newPage();
        fs.writeFileSync(server.log, '');
        const start = Date.now();
        await page.goto(server.url);
        await firstPaint(page);
        times.push(Date.now() - start);
        await context.close();
    }
    const bytes = fs.readFileSync(server.log, 'utf8').split('\n')
        .map((line) => Number((line.match(/" \d{3} (\d+) /) || [0, 0])[1])).reduce((a, b) => a + b, 0);
    times.sort((a, b) => a - b);
    log(`first painted frame: median ${times[Math.floor(times.length / 2)]} ms of ${loads} cold loads ` +
        `(${times.join(', ')}); ${Math.round(bytes / 1024)} KiB on the wire`);
}

// The page requested its own files and nothing else, broke no rule of its security policy, and
// kept nothing: no cookie, no storage of any kind.
async function privacy(page, server, requests) {
    const files = new Set(fs.readdirSync(site, {recursive: true}).map((name) => `/${name}`));
    files.add('/');
    for (const url of new Set(requests)) {
        const parsed = new URL(url);
        assert.strictEqual(parsed.origin, new URL(server.url).origin, `a request elsewhere: ${url}`);
        assert(files.has(parsed.pathname), `a request for a file the site has not: ${url}`);
    }
    log(`  requests: ${[...new Set(requests.map((url) => new URL(url).pathname))].join(' ')}`);
    const kept = await page.evaluate(async () => ({
        violations: window.tibranokViolations,
        cookie: document.cookie,
        local: localStorage.length,
        session: sessionStorage.length,
        databases: (await indexedDB.databases()).length,
        caches: (await caches.keys()).length,
    }));
    log(`  kept: ${JSON.stringify(kept)}`);
    assert.deepStrictEqual(kept, {violations: [], cookie: '', local: 0, session: 0, databases: 0, caches: 0});
}

// A plain static server (the page's types but not WebAssembly's, no compression): the page
// starts all the same.
async function plainServer(browser) {
    const server = await startNginx(true);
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

async function main() {
    fs.rmSync(output, {recursive: true, force: true});
    fs.mkdirSync(output, {recursive: true});
    const server = await startNginx();
    const browser = await chromium.launch({
        executablePath: chromiumPath(),
        args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
            '--disable-sync', '--no-first-run'],
    });
    const messages = [];
    if (firstFrameOnly) {
        try {
            await measureFirstFrame(browser, server);
        } finally {
            await browser.close();
            server.nginx.kill();
        }
        return;
    }
    try {
        // A French learner's browser: the decimal comma comes from its language.
        const context = await browser.newContext({viewport: {width: 1024, height: 768}, locale: 'fr-FR'});
        const page = await context.newPage();
        page.on('console', (message) => messages.push(message.text()));
        page.on('pageerror', (error) => messages.push(`page error: ${error}`));
        // Every request the page makes, and every breach of its security policy.
        const requests = [];
        page.on('request', (request) => requests.push(request.url()));
        await page.addInitScript(() => {
            window.tibranokViolations = [];
            document.addEventListener('securitypolicyviolation',
                (event) => window.tibranokViolations.push(`${event.violatedDirective} ${event.blockedURI}`));
        });
        const start = Date.now();
        await page.goto(server.url);
        const drill = new Drill(page);
        const box = await drill.window();
        await firstPaint(page);
        log(`first painted frame after ${Date.now() - start} ms; the window's client area at ` +
            `${box.x},${box.y}, ${box.width} x ${box.height}`);
        // In the middle of the page (its size is held against the desktop's by scripts/web).
        assert(Math.abs(box.x + box.width / 2 - 512) <= 1 && Math.abs(box.y + box.height / 2 - 384) <= 1,
            'the window is not in the middle of the page');
        assert(Number.isInteger(box.x) && Number.isInteger(box.y), 'the window is not on whole pixels');
        await drill.shot('first-frame');
        await page.locator('.qt-window-canvas-container canvas').first()
            .screenshot({path: path.join(output, 'window.png')});
        log('== a whole drill by mouse and keyboard');
        await wholeDrill(drill);
        log('== the calculators');
        await calculators(drill);
        log('== what the page asked for and kept');
        await privacy(page, server, requests);
        log('== "Quitter"');
        await drill.click('Button2');
        await page.waitForTimeout(1000);
        const after = await page.evaluate(() => ({
            status: document.getElementById('chargement').hidden ? null : document.getElementById('etat').textContent,
            windows: document.querySelectorAll('.qt-window').length,
        }));
        log(`  after "Quitter" the page shows: ${JSON.stringify(after)}`);
        await drill.shot('after-quitter');
        assert(after.status && after.status.includes('terminé'), 'the page does not say the program has ended');
        log('== a plain static server');
        await plainServer(browser);
    } finally {
        fs.writeFileSync(path.join(output, 'console.txt'), messages.join('\n') + '\n');
        await browser.close();
        server.nginx.kill();
    }
}

main().catch((error) => {
    process.stderr.write(`${error.stack || error}\n`);
    process.exit(1);
});
