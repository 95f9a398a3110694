// SPDX-License-Identifier: GPL-3.0-or-later
// What the site's checks share: the places (the site, the output folder, the design's window and
// its controls' places), the server (nginx as a school's web team would set it up), the browser
// (Debian's Chromium through Playwright, a French learner's page), and the drill played in a
// page: clicks and taps on the design's places, boxes typed into and closed, and the program's
// description of itself (#lecteur), read as the checks read it.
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

    // The window's client area: its canvas, in the page.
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
        await this.page.waitForTimeout(150);
        await this.settled();
    }

    // Until the page's description of the program has stopped changing (it follows the
    // program's changes once the program is done with them), for three seconds at the most.
    async settled() {
        const count = () => this.page.evaluate(() => document.getElementById('lecteur').dataset.snapshots ?? '0');
        let last = await count();
        for (let attempt = 0; attempt < 20; ++attempt) {
            await this.page.waitForTimeout(150);
            const now = await count();
            if (now === last) {
                return;
            }
            last = now;
        }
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
        const file = path.join(folders.output, `${String(++this.shots).padStart(2, '0')}-${name}.png`);
        await this.page.screenshot({path: file});
        return file;
    }
}
// The program's description of itself for screen readers (page.js, #lecteur), by widget name
// ("Numer1"): its text (a label's, or a box's value) and whether it is shown.
async function mirror(page) {
    return page.evaluate(() => {
        const found = {};
        for (const element of document.querySelectorAll('#lecteur [data-object]')) {
            if (element.dataset.object) {
                found[element.dataset.object] = {
                    text: element.tagName === 'INPUT' ? element.value
                        : element.getAttribute('aria-label') ?? element.textContent,
                    shown: element.closest('[hidden]') === null,
                };
            }
        }
        return found;
    });
}

// The open message box's text, or null: its dialog's name in the description.
async function openBox(page) {
    return page.evaluate(() => {
        const box = [...document.querySelectorAll('#lecteur [role="dialog"]')].find((element) => !element.hidden);
        return box ? box.getAttribute('aria-label') : null;
    });
}
// Whether TEST comes true within two seconds: the page's description follows the program's
// changes once the program is done with them.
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
// The client area of one of Qt's windows in the page (its canvas, in Qt's shadow tree), the
// first or, with -1, the last (the box open above the others), once it is shown.
async function windowBox(page, which) {
    const find = (index) => {
        const canvases = [];
        const walk = (root) => {
            for (const element of root.querySelectorAll('*')) {
                if (element.tagName === 'CANVAS' && element.closest('.qt-window-canvas-container')) {
                    canvases.push(element);
                }
                if (element.shadowRoot) {
                    walk(element.shadowRoot);
                }
            }
        };
        walk(document);
        const canvas = canvases.at(index);
        const box = canvas?.getBoundingClientRect();
        return box && box.width > 0 ? {x: box.x, y: box.y, width: box.width, height: box.height} : null;
    };
    await page.waitForFunction(find, which, {timeout: firstFrameSeconds * 1000, polling: 100});
    return page.evaluate(find, which);
}

// Where the open box's "OK" is: a message box's one button sits at its bottom right, half its
// height (25) and a margin (11) from the edges.
async function boxButton(drill) {
    const box = await windowBox(drill.page, -1);
    const scale = (await drill.window()).width / design.width;
    return {x: box.x + box.width - (11 + 40) * scale, y: box.y + box.height - (11 + 12) * scale};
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
        await clickBoxButton(drill);
    } else {
        await drill.page.keyboard.press('Enter');
    }
    for (let attempt = 0; attempt < 50 && (await openBox(drill.page)) !== null; ++attempt) {
        await drill.page.waitForTimeout(100);
    }
    assert.strictEqual(await openBox(drill.page), null, 'the box did not close');
}
// Waits, within the bounded wait, until the window's canvas shows more than a background: its
// texts and frames drawn.
async function firstPaint(page) {
    await page.waitForFunction((size) => {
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
        const pixels = canvas.getContext('2d').getImageData(0, 0, Math.min(canvas.width, size.width),
            Math.min(canvas.height, size.height)).data;
        const colours = new Set();
        for (let i = 0; i < pixels.length && colours.size < 3; i += 4 * 7) {
            colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
        }
        return colours.size >= 3;
    }, design, {timeout: firstFrameSeconds * 1000, polling: 20});
}
// Until the service worker keeps the whole site, the program too (the page hands it over once
// it has started).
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

// The element that has the keyboard's focus, in the page or in Qt's shadow trees.
async function focusedInput(page) {
    return page.evaluate(() => {
        let element = document.activeElement;
        while (element && element.shadowRoot && element.shadowRoot.activeElement) {
            element = element.shadowRoot.activeElement;
        }
        return element && element.tagName === 'INPUT' ? {type: element.type, inputMode: element.inputMode} : null;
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
    folders, setFolders, log, startNginx, desktopViewport, desktopContext, launchChromium,
    freePort, design, firstFrameSeconds, Drill, mirror, openBox, eventually, gcd, readExercise, boxButton, clickBoxButton,
    expectBox, firstPaint, keptForOffline, focusedInput, windowBox, chromiumPath, places: places,
};
