// SPDX-License-Identifier: GPL-3.0-or-later
// What the site's checks share: the places (the site, the output folder, the design's window and
// its controls' places), the server (nginx as a school's web team would set it up), the browser
// (Debian's Chromium through Playwright, a French learner's page), and the drill played in a
// page: clicks and taps on the design's places, boxes typed into and closed, and what each
// control shows, read from the page's elements by their design names.
'use strict';
const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const net = require('net');
const path = require('path');

const here = __dirname;
const firstFrameSeconds = 60;
// The site under test and the folder the checks write into (set once, by the runner).
const folders = {site: null, output: null};
function setFolders(site, output) {
    folders.site = path.resolve(site);
    folders.output = path.resolve(output);
}

function log(text) {
    process.stdout.write(`${text}\n`);
}

// A figure the documents quote (scripts/docs checks them against it): NAME's value, kept in
// figures.json in the output folder, within TOLERANCE of it (a fraction of it) for a quote to
// hold. How figures of one name over several steps make one: 'last', 'min' or 'max'.
function figure(name, value, {tolerance = 0, over = 'last'} = {}) {
    const file = path.join(folders.output, 'figures.json');
    const figures = fs.existsSync(file) ? JSON.parse(fs.readFileSync(file, 'utf8')) : {};
    const before = figures[name]?.value;
    const combined = before === undefined || over === 'last' ? value
        : {min: Math.min, max: Math.max}[over](before, value);
    figures[name] = {value: combined, tolerance};
    fs.writeFileSync(file, `${JSON.stringify(figures, null, 1)}\n`);
}

function freePort() {
    return new Promise((resolve) => {
        const server = net.createServer().listen(0, '127.0.0.1', () => {
            const {port} = server.address();
            server.close(() => resolve(port));
        });
    });
}

// nginx with a configuration of its own, in the output folder NAME: ROOT (the site) as its root;
// configured as a school's web team would (the WebAssembly type, compression, with PRECOMPRESSED
// files sent as they are), or PLAIN, with neither.
const brotliStatic = '/usr/lib/nginx/modules/ngx_http_brotli_static_module.so';
async function startNginx({plain = false, root = folders.site, name = plain ? 'nginx-plain' : 'nginx',
    precompressed = false} = {}) {
    const port = await freePort();
    const folder = path.join(folders.output, name);
    fs.mkdirSync(folder, {recursive: true});
    const config = path.join(folder, 'nginx.conf');
    fs.writeFileSync(config, fs.readFileSync(path.join(here, '../../packaging/web/nginx.conf.in'), 'utf8')
        .replaceAll('@FOLDER@', folder).replaceAll('@PORT@', String(port))
        .replaceAll('@SITE@', root)
        .replaceAll('@PLAIN@', 'the types of the page alone and gzip off')
        .replaceAll('@TYPES@', plain
            ? 'types { text/html html; text/css css; text/javascript js; image/svg+xml svg; image/png png; text/plain txt; }'
            : 'include /etc/nginx/mime.types; # application/wasm among them')
        .replaceAll('@GZIP@', plain ? 'off' : 'on')
        .replaceAll('@GZIP_STATIC@', precompressed ? 'on' : 'off')
        // And file.br, with Debian's module for it (libnginx-mod-http-brotli-static).
        .replaceAll('@MODULES@', precompressed ? `load_module ${brotliStatic};` : '')
        .replaceAll('@BROTLI_STATIC@', precompressed ? 'brotli_static on;' : '')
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

// The browser every check but the phone's opens: a French learner's (the decimal comma comes from
// its language), in a desktop's window.
const desktopViewport = {width: 1024, height: 768};
function desktopContext(browser) {
    return browser.newContext({viewport: desktopViewport, locale: 'fr-FR'});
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
    for (const line of fs.readFileSync(path.join(here, '../harness/places'), 'utf8').split('\n')) {
        const [name, left, top] = line.trim().split(/\s+/);
        if (name && !name.startsWith('#')) {
            result[name] = {x: Number(left), y: Number(top)};
        }
    }
    return result;
}

// The window's designed size (cmake/TibranokDesign.cmake).
function designSize() {
    const text = fs.readFileSync(path.join(here, '../../cmake/TibranokDesign.cmake'), 'utf8');
    return {width: Number(text.match(/TIBRANOK_WINDOW_WIDTH (\d+)/)[1]),
        height: Number(text.match(/TIBRANOK_WINDOW_HEIGHT (\d+)/)[1])};
}
const design = designSize();

// The design's controls, as the page was written from them (web/makepage.cpp writes design.json
// beside the page's window): each one's name, kind, rectangle in the window's client area, and
// whether it shows as the window opens.
function designControls() {
    const file = path.join(folders.site, '..', 'web', 'design.json');
    return JSON.parse(fs.readFileSync(file, 'utf8'));
}

// The drill in a page; with touch, every control is tapped rather than clicked. The places are
// the design's, at the scale the page has drawn the window.
class Drill {
    constructor(page, touch = false) {
        this.page = page;
        this.touch = touch;
        this.places = places();
        this.design = design;
        this.shots = 0;
    }

    async at(name) {
        const box = await this.window();
        const place = this.places[name];
        assert(place, `no place for ${name}`);
        const scale = box.width / design.width;
        return {x: box.x + place.x * scale, y: box.y + place.y * scale};
    }

    // The window's client area, in the page.
    async window() {
        return windowBox(this.page, 0);
    }

    async click(name) {
        const {x, y} = await this.at(name);
        if (this.touch) {
            await this.page.touchscreen.tap(x, y);
        } else {
            await this.page.mouse.click(x, y);
        }
        await this.settled();
    }

    // Until the page has drawn what the program did (the program answers each event at once)
    // and gives no focus it has asked for (page.js says while it waits), within the bounded wait.
    async settled() {
        await settled(this.page);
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

    // axe-core's audit of the page as it is now, where the drill is audited (audit.js).
    async audit(why) {
        if (this.audited) {
            await require('./audit').axe(this.page, why);
        }
    }

    async shot(name) {
        const file = path.join(folders.output, `${String(++this.shots).padStart(2, '0')}-${name}.png`);
        await this.page.screenshot({path: file});
        return file;
    }
}
// Until PAGE has drawn two frames and its window waits to give no focus.
async function settled(page) {
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    await page.waitForFunction(() => document.getElementById('fenetre')?.dataset.focusAttendu === undefined, null,
        {timeout: firstFrameSeconds * 1000, polling: 20});
}
// The page made SIZE (a browser window resized, an on-screen keyboard come or gone), and
// laid out for it.
async function resizedTo(page, size) {
    await page.setViewportSize(size);
    await page.waitForFunction(({width, height}) => window.innerWidth === width && window.innerHeight === height,
        size, {timeout: firstFrameSeconds * 1000, polling: 20});
    await settled(page);
}
// What each control of the window shows, by its name in the design ("Numer1"): its text (a
// label's caption, a box's value, a button's caption) and whether it is shown.
async function mirror(page) {
    return page.evaluate(() => {
        const found = {};
        for (const element of document.querySelectorAll('#Fm [id]')) {
            const text = element.tagName === 'INPUT' ? element.value
                : element.querySelector(':scope > .texte')?.textContent ?? element.textContent;
            found[element.id] = {text, shown: element.closest('[hidden]') === null};
        }
        return found;
    });
}

// The open message box's text, or null.
async function openBox(page) {
    return page.evaluate(() => {
        const box = document.getElementById('boite');
        return box.open ? document.getElementById('boite-message').textContent : null;
    });
}
// Whether TEST comes true within two seconds.
async function eventually(page, test) {
    for (let attempt = 0; attempt < 20; ++attempt) {
        if (await test()) {
            return true;
        }
        await page.waitForTimeout(100);
    }
    return test();
}

function gcd(a, b) {
    return b === 0 ? a : gcd(b, a % b);
}

// Whether an exercise readExercise read has two denominators and a result to simplify that is
// no whole number: about one exercise in five.
function toSimplify(exercise) {
    return exercise.d1 !== exercise.d2 && exercise.g > 1 && exercise.numer % exercise.common !== 0;
}

async function readExercise(page) {
    const m = await mirror(page);
    const value = (name) => m[name].text.trim();
    const [n1, d1, n2, d2] = ['Numer1', 'Denom1', 'Numer2', 'Denom2'].map((name) => Number(value(name)));
    const sign = value('sign1');
    const common = Math.max(d1, d2);
    const s1 = n1 * (common / d1);
    const s2 = n2 * (common / d2);
    const numer = sign === '+' ? s1 + s2 : s1 - s2;
    const g = gcd(numer, common);
    return {n1, d1, sign, n2, d2, common, s1, s2, numer, g, text: `${n1}/${d1} ${sign} ${n2}/${d2}`};
}
// The window's client area in the page (WHICH 0), or with -1 the box open above it (the window
// where none is), once it is shown.
async function windowBox(page, which) {
    const find = (index) => {
        const box = document.getElementById('boite');
        const element = index === -1 && box.open ? box : document.getElementById('Fm');
        const rect = element.getBoundingClientRect();
        return rect.width > 0 ? {x: rect.x, y: rect.y, width: rect.width, height: rect.height} : null;
    };
    await page.waitForFunction(find, which, {timeout: firstFrameSeconds * 1000, polling: 100});
    return page.evaluate(find, which);
}

// Where the open box's "OK" is: its centre.
async function boxButton(drill) {
    return drill.page.evaluate(() => {
        const rect = document.getElementById('boite-ok').getBoundingClientRect();
        return {x: rect.x + rect.width / 2, y: rect.y + rect.height / 2};
    });
}

// Presses the open box's "OK" with the pointer.
async function clickBoxButton(drill) {
    const {x, y} = await boxButton(drill);
    if (drill.touch) {
        await drill.page.touchscreen.tap(x, y);
    } else {
        await drill.page.mouse.click(x, y);
    }
}

// HOW: false (Return), true (the pointer) or 'escape'.
async function expectBox(drill, text, shotName, byPointer = false) {
    let shown = null;
    for (let attempt = 0; attempt < 50 && shown === null; ++attempt) {
        shown = await openBox(drill.page);
        if (shown === null) {
            await drill.page.waitForTimeout(100);
        }
    }
    assert.strictEqual(shown, text, `the box says ${JSON.stringify(shown)}`);
    // A verdict is French, as the page; an error box shows the run-time's message, English, and
    // says so, beside its stop sign, which is named.
    const said = await drill.page.evaluate(() => {
        const message = document.getElementById('boite-message');
        const sign = document.querySelector('#boite .arret');
        const image = sign.querySelector('svg');
        return {lang: message.closest('[lang]').lang, error: !sign.hidden && image.getBoundingClientRect().width > 0,
            sign: `${image.getAttribute('role')} ${image.getAttribute('aria-label')}`};
    });
    assert.deepStrictEqual(said, said.error ? {lang: 'en', error: true, sign: 'img erreur'}
        : {lang: 'fr', error: false, sign: said.sign}, `the box's language: ${JSON.stringify(said)}`);
    log(`  box: "${shown}"${said.error ? ' (in English, beside the stop sign named "erreur")' : ''}`);
    if (shotName) {
        await drill.shot(shotName);
    }
    // Modal: Tab and Shift+Tab keep the focus on "OK". Closed with Return, as on the desktop,
    // with Escape, or with the pointer on "OK".
    if (!byPointer) {
        for (const key of ['Tab', 'Shift+Tab']) {
            await drill.page.keyboard.press(key);
            const focused = await drill.page.evaluate(() => document.activeElement?.id);
            assert.strictEqual(focused, 'boite-ok', `${key} in the box took the focus to ${focused}`);
        }
    }
    if (byPointer === 'escape') {
        await drill.page.keyboard.press('Escape');
    } else if (byPointer) {
        await clickBoxButton(drill);
    } else {
        await drill.page.keyboard.press('Enter');
    }
    for (let attempt = 0; attempt < 50 && (await openBox(drill.page)) !== null; ++attempt) {
        await drill.page.waitForTimeout(100);
    }
    assert.strictEqual(await openBox(drill.page), null, 'the box did not close');
}
// Waits, within the bounded wait, until the window is drawn in its font: the page laid out, the
// font loaded, a frame painted.
async function firstPaint(page) {
    await page.waitForFunction(() => document.fonts.status === 'loaded' &&
        document.fonts.check('13px "Comic Neue"') &&
        document.getElementById('Fm')?.getBoundingClientRect().width > 0,
    null, {timeout: firstFrameSeconds * 1000, polling: 20});
}
// Until the program has started: the window takes input.
async function programStarted(page) {
    await page.waitForFunction(() => document.getElementById('fenetre').dataset.demarre !== undefined,
        null, {timeout: firstFrameSeconds * 1000, polling: 20});
}
// Until the service worker keeps the whole site, the program too.
async function keptForOffline(page) {
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {timeout: 60000});
    await page.waitForFunction(async () => {
        for (const name of await caches.keys()) {
            if (await (await caches.open(name)).match('./tibranok.wasm')) {
                return true;
            }
        }
        return false;
    }, null, {timeout: 60000, polling: 200});
}

// The element that has the keyboard's focus, where it is a box.
async function focusedInput(page) {
    return page.evaluate(() => {
        const element = document.activeElement;
        return element && element.tagName === 'INPUT' ? {type: element.type, inputMode: element.inputMode, id: element.id} : null;
    });
}

// The browser the checks drive: Debian's Chromium, through Playwright.
function launchChromium() {
    const {chromium} = require('playwright-core');
    return chromium.launch({
        executablePath: chromiumPath(),
        args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
            '--disable-sync', '--no-first-run'],
    });
}

module.exports = {
    figure,
    folders, setFolders, log, startNginx, desktopViewport, desktopContext, launchChromium, settled, resizedTo,
    freePort, design, designControls, firstFrameSeconds, Drill, mirror, openBox, eventually, gcd, readExercise, toSimplify,
    boxButton, clickBoxButton, expectBox, firstPaint, programStarted, keptForOffline, focusedInput, windowBox,
    chromiumPath, places: places,
};
