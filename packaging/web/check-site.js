// SPDX-License-Identifier: GPL-3.0-or-later
// Checks the site as a school would serve it: nginx on 127.0.0.1 (with the application/wasm type
// and compression), Debian's Chromium driven by Playwright. The first frame within a bounded
// wait; the controls at their designed places (a screenshot of the window, beside the places the
// desktop tests click); a whole drill by mouse and keyboard (a wrong answer, the step, the
// second stage, "Bravo !"), each box's message read and closed; both calculators, with a result
// and a conversion error, played with no network once the service worker has kept the site;
// the manifest as Chromium reads it; the requests and what the page kept; "Quitter", and what
// the page then shows. Then a plain static server; the page while the program arrives, and when
// it cannot start; a phone by touch; a new version replacing the old. Screenshots are left in
// the output folder to be looked at.
//   node packaging/web/check-site.js SITE OUTPUT
// With --first-frame N, only the time to the first painted frame, median of N cold loads, and
// the bytes on the wire, as nginx logged them; with a FLOOR site too, the same for it, loads of
// the two taken in turn, and the ratios:
//   node packaging/web/check-site.js --first-frame N SITE [FLOOR] OUTPUT
'use strict';
const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const net = require('net');
const path = require('path');
const {chromium} = require('playwright-core');

const firstFrameOnly = process.argv[2] === '--first-frame';
const loads = firstFrameOnly ? Number(process.argv[3]) : 0;
const folders = process.argv.slice(firstFrameOnly ? 4 : 2).map((name) => path.resolve(name));
const [site, output] = [folders[0], folders[folders.length - 1]];
const floorSite = firstFrameOnly && folders.length === 3 ? folders[1] : null;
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

// nginx with a configuration of its own, in the output folder NAME: ROOT (the site) as its root;
// configured as a school's web team would (the WebAssembly type, compression, with PRECOMPRESSED
// files sent as they are), or PLAIN, with neither.
async function startNginx({plain = false, root = site, name = plain ? 'nginx-plain' : 'nginx',
    precompressed = false} = {}) {
    const port = await freePort();
    const folder = path.join(output, name);
    fs.mkdirSync(folder, {recursive: true});
    const config = path.join(folder, 'nginx.conf');
    fs.writeFileSync(config, fs.readFileSync(path.join(here, 'nginx.conf.in'), 'utf8')
        .replaceAll('@FOLDER@', folder).replaceAll('@PORT@', String(port))
        .replaceAll('@SITE@', root)
        .replaceAll('@PLAIN@', 'the types of the page alone and gzip off')
        .replaceAll('@TYPES@', plain
            ? 'types { text/html html; text/css css; text/javascript js; image/svg+xml svg; image/png png; text/plain txt; }'
            : 'include /etc/nginx/mime.types; # application/wasm among them')
        .replaceAll('@GZIP@', plain ? 'off' : 'on')
        .replaceAll('@GZIP_STATIC@', precompressed ? 'on' : 'off')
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
    for (const line of fs.readFileSync(path.join(here, '../../tests/harness/places'), 'utf8').split('\n')) {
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
        const canvas = this.page.locator('.qt-window-canvas-container canvas').first();
        await canvas.waitFor({state: 'visible', timeout: firstFrameSeconds * 1000});
        return canvas.boundingBox();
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
        const file = path.join(output, `${String(++this.shots).padStart(2, '0')}-${name}.png`);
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
                    text: element.getAttribute('aria-label') !== null && element.getAttribute('role') !== 'textbox'
                        ? element.getAttribute('aria-label') : element.textContent,
                    shown: element.closest('[hidden]') === null,
                };
            }
        }
        return found;
    });
}

// The open message box's text, or null: what its dialog's description says.
async function openBox(page) {
    return page.evaluate(() => {
        const box = [...document.querySelectorAll('#lecteur [role="alertdialog"]')].find((element) => !element.hidden);
        const message = box && document.getElementById(box.getAttribute('aria-describedby'));
        return message ? message.textContent : null;
    });
}

// What Chromium tells a screen reader, from its accessibility tree (the DevTools protocol's):
// the control that has the focus (the page's focused element, or its active descendant), as
// role, name, description, value and state; the open dialog; the live region's last words.
class Reader {
    constructor(context, page) {
        this.page = page;
        this.session = context.newCDPSession(page);
        this.heard = [];
    }

    async tree() {
        const session = await this.session;
        const {nodes} = await session.send('Accessibility.getFullAXTree');
        return nodes;
    }

    static property(node, name) {
        return (node.properties || []).find((item) => item.name === name)?.value;
    }

    static spoken(node) {
        if (!node) {
            return null;
        }
        const checked = Reader.property(node, 'checked');
        return {
            role: node.role?.value,
            name: node.name?.value ?? '',
            description: node.description?.value ?? '',
            value: node.value?.value ?? '',
            ...(checked ? {checked: checked.value} : {}),
        };
    }

    async focus() {
        const nodes = await this.tree();
        const focused = nodes.filter((node) => Reader.property(node, 'focused')?.value && node.role?.value !== 'RootWebArea');
        const target = focused[focused.length - 1];
        const active = target && Reader.property(target, 'activedescendant');
        const id = active?.relatedNodes?.[0]?.backendDOMNodeId;
        return Reader.spoken(id ? nodes.find((node) => node.backendDOMNodeId === id) : target);
    }

    async dialog() {
        const nodes = await this.tree();
        const dialog = nodes.find((node) => node.role?.value === 'alertdialog' && !node.ignored);
        return dialog ? {name: dialog.name?.value, description: dialog.description?.value} : null;
    }

    async announced() {
        return this.page.evaluate(() => document.getElementById('annonces').textContent);
    }

    // Checks what the focused control says, and keeps it as a reader would speak it.
    async expectFocus(expected, why) {
        let heard = null;
        for (let attempt = 0; attempt < 20; ++attempt) {
            heard = await this.focus();
            if (heard && Object.entries(expected).every(([key, value]) => heard[key] === value)) {
                break;
            }
            await this.page.waitForTimeout(100);
        }
        for (const [key, value] of Object.entries(expected)) {
            assert.strictEqual(heard?.[key], value, `${why}: the focus says ${JSON.stringify(heard)}`);
        }
        this.say(`${why}: ${Reader.words(heard)}`);
        return heard;
    }

    static words(heard) {
        const role = {textbox: 'zone de texte', button: 'bouton', checkbox: 'case à cocher'}[heard.role] ?? heard.role;
        return [heard.name, role, heard.checked === undefined ? '' : (heard.checked === 'true' ? 'cochée' : 'non cochée'),
            heard.value, heard.description].filter(Boolean).join(', ');
    }

    say(line) {
        this.heard.push(line);
        log(`  heard: ${line}`);
    }
}

// Presses the open box's "OK" with the pointer: a message box's one button sits at its bottom
// right, half its height (25) and a margin (11) from the edges.
async function clickBoxButton(drill) {
    const windows = drill.page.locator('.qt-window');
    const box = await windows.nth((await windows.count()) - 1).locator('canvas').first().boundingBox();
    const scale = (await drill.window()).width / design.width;
    const x = box.x + box.width - (11 + 40) * scale;
    const y = box.y + box.height - (11 + 12) * scale;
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

async function wholeDrill(drill, reader) {
    const page = drill.page;
    // A screen reader's press on "Nouveau calcul" (ChromeVox's or VoiceOver's activation of its
    // description) draws an exercise, as a click does.
    const before = (await mirror(page)).Edit1;
    await page.evaluate(() => document.querySelector('#lecteur [data-object="Button1"]').click());
    assert(await eventually(page, async () => (await mirror(page)).Numer1.text.trim() !== ''),
        'a screen reader\'s press on "Nouveau calcul" drew nothing');
    log(`  a screen reader's press on "Nouveau calcul": ${(await readExercise(page)).text}`);
    assert(before, 'no description of the numerator');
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
    // "Nouveau calcul" gives the focus to the result's numerator, which tells the exercise.
    await reader.expectFocus({role: 'textbox', name: 'numérateur du résultat',
        description: `${exercise.n1} sur ${exercise.d1} ${exercise.sign === '+' ? 'plus' : 'moins'} ` +
            `${exercise.n2} sur ${exercise.d2}`}, 'the new exercise');

    // A wrong answer; while its box is open, the window takes no other input.
    await drill.typeInTabOrder('Edit1', [String(exercise.numer + 1), String(exercise.common)]);
    await reader.expectFocus({role: 'textbox', name: 'dénominateur du résultat', value: String(exercise.common)},
        'the denominator typed');
    await drill.click('valid');
    assert.strictEqual(await openBox(page) ?? (await page.waitForTimeout(500), await openBox(page)),
        'Calcul à revoir');
    await drill.click('Button1'); // under the box: nothing happens
    await page.evaluate(() => document.querySelector('#lecteur [data-object="Button1"]').click());
    await drill.settled();
    assert.strictEqual((await readExercise(page)).text, exercise.text, 'the window took a click or a press under the box');
    assert(await page.evaluate(() => document.querySelector('#lecteur > :first-child').inert), 'the window is in reach under the box');
    // The click under the box has taken the page's focus from it (Qt does not give it back), so
    // this box is closed with the pointer.
    const verdict = await reader.dialog();
    reader.say(`a dialog: ${verdict?.name}, ${verdict?.description}`);
    assert.deepStrictEqual(verdict, {name: 'tibranok', description: 'Calcul à revoir'}, 'the verdict is no dialog');
    await expectBox(drill, 'Calcul à revoir', 'verdict-box', true);

    // The step, then the result over the common denominator: to be simplified.
    await drill.click('more');
    await reader.expectFocus({role: 'checkbox', name: "j'ai besoin d'écrire une étape", checked: 'true'},
        'the check box clicked');
    await drill.typeInTabOrder('Edit1', [exercise.s1, exercise.common, exercise.s2, exercise.common,
        exercise.numer, exercise.common].map(String));
    await drill.shot('step');
    await drill.click('valid');
    // The handler goes on only once the box is closed: the second stage's boxes come after it.
    const secondStageShown = async () => (await mirror(page)).Edit7.shown;
    await page.waitForTimeout(300);
    assert(!(await secondStageShown()), 'the second stage came before its box was closed');
    await expectBox(drill, 'Simplifiez cette fraction au maximum');
    assert(await eventually(page, secondStageShown), 'the second stage did not come when its box was closed: ' +
        JSON.stringify(await page.evaluate(() => [...document.querySelectorAll('#lecteur [data-object^="Edit"]')]
            .map((element) => `${element.dataset.object} ${element.hidden} ${element.parentElement.dataset.object} ${element.parentElement.hidden}`))));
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
    await reader.expectFocus({role: 'button', name: 'OK'}, 'the last box');
    const bravo = await reader.dialog();
    reader.say(`a dialog: ${bravo?.name}, ${bravo?.description}`);
    assert.strictEqual(bravo?.description, 'Bravo !');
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

async function calculators(drill, reader) {
    const page = drill.page;
    await drill.type('Edit9', '6');
    await drill.type('Edit10', '7');
    await drill.click('Button3');
    await page.waitForTimeout(300);
    await reader.expectFocus({role: 'button', name: 'Exécuter', description: 'calcule le produit'}, 'the product');
    const product = await reader.announced();
    reader.say(`announced: ${product}`);
    assert.strictEqual(product, 'le produit est 42');
    assert(await boxShows(drill, 'Edit11', '42', '43'), '6 x 7 does not show 42');
    log('  6 x 7 shows 42');
    await drill.type('Edit12', '22');
    await drill.type('Edit13', '7');
    await drill.click('Button4');
    await page.waitForTimeout(300);
    assert.strictEqual(await reader.announced(), 'le quotient est 3,14285714285714');
    reader.say(`announced: ${await reader.announced()}`);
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

// The program precompressed, as the README tells a school's web team (tibranok.wasm.gz beside
// it, gzip_static on): the page starts, and the program comes as that file.
async function precompressed(browser) {
    const folder = path.join(output, 'site-precompressed');
    fs.cpSync(site, folder, {recursive: true});
    childProcess.execFileSync('gzip', ['-9k', path.join(folder, 'tibranok.wasm')]);
    const server = await startNginx({root: folder, name: 'nginx-precompressed', precompressed: true});
    try {
        const context = await desktopContext(browser);
        const page = await context.newPage();
        const start = Date.now();
        await page.goto(server.url);
        await firstPaint(page);
        const sent = fs.readFileSync(server.log, 'utf8').split('\n')
            .map((line) => line.match(/"GET \/tibranok\.wasm[^"]*" 200 (\d+) /)).find(Boolean);
        const gz = fs.statSync(path.join(folder, 'tibranok.wasm.gz')).size;
        log(`first painted frame after ${Date.now() - start} ms; tibranok.wasm sent as ${sent?.[1]} bytes, ` +
            `tibranok.wasm.gz is ${gz}`);
        assert(sent && Math.abs(Number(sent[1]) - gz) < 1024, 'the precompressed program was not sent');
        await context.close();
    } finally {
        server.nginx.kill();
    }
}

// The page while the program arrives over a slow network: French, its status, the bar filling
// with the amount arrived.
async function loading(browser, server) {
    const context = await desktopContext(browser);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {offline: false, latency: 40,
        downloadThroughput: 1.5 * 1024 * 1024, uploadThroughput: 1024 * 1024});
    await page.goto(server.url);
    await page.waitForFunction(() => {
        const bar = document.getElementById('avance');
        return !bar.hidden && bar.value > bar.max / 4;
    }, null, {timeout: firstFrameSeconds * 1000});
    const shown = await page.evaluate(() => ({
        lang: document.documentElement.lang,
        title: document.title,
        status: document.getElementById('etat').textContent,
        amount: document.getElementById('quantite').textContent,
        bar: `${document.getElementById('avance').value} of ${document.getElementById('avance').max}`,
    }));
    log(`  while the program arrives: ${JSON.stringify(shown)}`);
    await page.screenshot({path: path.join(output, 'loading.png')});
    assert.strictEqual(shown.lang, 'fr');
    assert.strictEqual(shown.title, 'TIBRANOK');
    assert.strictEqual(shown.status, 'Chargement de TIBRANOK…');
    assert.match(shown.amount, /^\d+,\d Mo sur \d+,\d Mo$/);
    await firstPaint(page);
    await context.close();
}

// What the page says when the program cannot start: a browser without WebAssembly, a server
// that lacks the program. And a browser without WebGL, which the program does not need: it
// starts.
async function failures(browser, server) {
    const cases = [
        ['without WebAssembly', (page) => page.addInitScript(() => { delete window.WebAssembly; }),
            'Ce navigateur ne sait pas faire fonctionner TIBRANOK : il lui manque WebAssembly.'],
        ['the program missing on the server',
            (page) => page.route('**/tibranok.wasm', (route) => route.fulfill({status: 404})),
            'TIBRANOK n’a pas pu être chargé. Vérifiez la connexion, puis rechargez la page.'],
    ];
    for (const [what, prepare, expected] of cases) {
        const context = await desktopContext(browser);
        const page = await context.newPage();
        await prepare(page);
        await page.goto(server.url);
        await page.waitForFunction(() => document.getElementById('etat').textContent.includes('TIBRANOK ')
            && !document.getElementById('etat').textContent.startsWith('Chargement'), null, {timeout: 30000});
        const said = await page.evaluate(() => document.getElementById('etat').textContent);
        log(`  ${what}: "${said}"`);
        assert(said.startsWith(expected), `${what}, the page says ${JSON.stringify(said)}`);
        await context.close();
    }
    const context = await desktopContext(browser);
    const page = await context.newPage();
    await page.addInitScript(() => {
        const getContext = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
            return /webgl/.test(kind) ? null : getContext.call(this, kind, ...rest);
        };
    });
    await page.goto(server.url);
    await firstPaint(page);
    log('  without WebGL: the window is drawn');
    await context.close();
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

// A 360-pixel-wide phone held upright, by touch alone: the window whole and scaled to fit; a tap
// on "Nouveau calcul" draws, a tap on the check box shows the step and another hides it, a tap
// on a box brings up the keyboard (digits) and what is typed there lands in it, a tap on
// "Valider" gives the verdict, a tap on "OK" closes it.
async function phone(browser, server) {
    const viewport = {width: 360, height: 740};
    const context = await browser.newContext({viewport, deviceScaleFactor: 3, isMobile: true,
        hasTouch: true, locale: 'fr-FR'});
    const page = await context.newPage();
    await page.goto(server.url);
    const drill = new Drill(page, true);
    const box = await drill.window();
    await firstPaint(page);
    log(`  the window at ${box.x},${box.y}, ${box.width} x ${box.height} in ${viewport.width} x ${viewport.height}`);
    assert(box.x >= 0 && box.y >= 0 && box.x + box.width <= viewport.width &&
        box.y + box.height <= viewport.height, 'the window is not whole on the phone');
    assert(box.width < design.width && Math.abs(box.height / box.width - design.height / design.width) < 0.01,
        'the window is not scaled to fit');
    await drill.shot('phone');
    let exercise = null;
    // Drawn until the denominators differ: the step is offered then.
    for (let draw = 0; draw < 60 && exercise === null; ++draw) {
        await drill.click('Button1');
        const candidate = await readExercise(page);
        exercise = candidate.numer > 0 && candidate.d1 !== candidate.d2 ? candidate : null;
    }
    assert(exercise, 'taps on "Nouveau calcul" drew no exercise with two denominators');
    log(`  tapped: exercise ${exercise.text}`);
    const stepShown = async () => (await mirror(page)).Edit3.shown;
    for (const shown of [true, false]) {
        await drill.click('more');
        assert(await eventually(page, async () => (await stepShown()) === shown),
            'a tap on the check box did not show or hide the step');
    }
    log('  tapped: the check box shows the step, and hides it');
    await drill.click('Edit1');
    const input = await focusedInput(page);
    log(`  a tap on a box focuses ${JSON.stringify(input)}`);
    assert.deepStrictEqual(input, {type: 'text', inputMode: 'decimal'}, 'no keyboard for digits comes up');
    await page.keyboard.insertText(String(exercise.numer)); // as an on-screen keyboard types
    await drill.click('Edit2');
    await page.keyboard.insertText(String(exercise.common));
    await drill.shot('phone-typed');
    await drill.click('valid');
    await expectBox(drill, exercise.g === 1 ? 'Bravo !' : 'Simplifiez cette fraction au maximum',
        'phone-verdict', true);
    await context.close();
}

// Offline use and a new version: version N served and kept by the service worker, then N+1 put
// on the server in its place (another version line, a mark in its page). The page of N, opened
// again, is served by N while N+1 installs; once it is closed, the next start is N+1's, whole:
// its page, its cache alone, also with no network.
async function versionChange(browser) {
    const served = path.join(output, 'served');
    const next = path.join(output, 'site-next');
    fs.cpSync(site, next, {recursive: true});
    const worker = fs.readFileSync(path.join(next, 'sw.js'), 'utf8');
    const version = worker.match(/^const version = '([^']+)';$/m)[1];
    fs.writeFileSync(path.join(next, 'sw.js'), worker.replace(`'${version}'`, `'${version}-next'`));
    fs.writeFileSync(path.join(next, 'index.html'), fs.readFileSync(path.join(next, 'index.html'), 'utf8')
        .replace('<title>', '<meta name="tibranok-check" content="next">\n  <title>'));
    const serve = (folder) => {
        fs.rmSync(`${served}.new`, {force: true});
        fs.symlinkSync(folder, `${served}.new`);
        fs.renameSync(`${served}.new`, served);
    };
    serve(site);
    const server = await startNginx({root: served, name: 'nginx-versions'});
    const context = await desktopContext(browser);
    try {
        let page = await context.newPage();
        const state = () => page.evaluate(async () => ({
            next: document.querySelector('meta[name="tibranok-check"]') !== null,
            caches: await caches.keys(),
            waiting: Boolean((await navigator.serviceWorker.getRegistration())?.waiting),
        }));
        const until = async (what, test) => {
            for (let attempt = 0; attempt < 600; ++attempt) {
                try {
                    if (test(await state())) {
                        return;
                    }
                } catch (error) {
                    // the page is between two loads
                }
                await page.waitForTimeout(200);
            }
            throw new Error(`${what}: ${JSON.stringify(await state())}`);
        };
        await page.goto(server.url);
        await firstPaint(page);
        await keptForOffline(page);
        const first = await state();
        log(`  version N kept: ${JSON.stringify(first)}`);
        assert(!first.next && first.caches.length === 1 && first.caches[0].endsWith(` ${version}`));
        serve(next);
        await page.reload();
        await firstPaint(page);
        await until('version N+1 is not installed', (now) => now.waiting);
        const meanwhile = await state();
        log(`  N+1 on the server, installed beside N, the page still N's: ${JSON.stringify(meanwhile)}`);
        assert(!meanwhile.next, 'the page of N took a file of N+1');
        // The page of N closed (a pupil closes the browser at the end of the lesson), the next
        // start is N+1's.
        // (The browser activates N+1 a moment after N's last page is gone; a page opened in that
        // moment is still N's, and is closed in turn.)
        for (let start = 1; ; ++start) {
            await page.close();
            await new Promise((resolve) => setTimeout(resolve, 500));
            page = await context.newPage();
            await page.goto(server.url);
            await firstPaint(page);
            const now = await state();
            if (now.next || start === 3) {
                log(`  N's page closed, the next start: ${JSON.stringify(now)} (start ${start})`);
                assert(now.next && !now.waiting, 'version N+1 did not take over');
                break;
            }
        }
        await firstPaint(page);
        const after = await page.evaluate(async () => {
            const names = await caches.keys();
            const cache = await caches.open(names[0]);
            const pages = await Promise.all(['./', './index.html'].map(async (file) => (await (await cache.match(file)).text())));
            return {names, kept: (await cache.keys()).length, marked: pages.every((text) => text.includes('tibranok-check'))};
        });
        log(`  after the next start: ${JSON.stringify(after)}`);
        assert.deepStrictEqual(after.names, [first.caches[0].replace(version, `${version}-next`)], 'N is still kept');
        assert(after.marked, 'the kept page is not N+1\'s');
        await keptForOffline(page);
        await context.setOffline(true);
        await page.reload();
        await firstPaint(page);
        assert((await state()).next, 'offline, the page is not N+1\'s');
        log('  offline: N+1\'s page, drawn');
    } finally {
        await context.close();
        server.nginx.kill();
    }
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

// The page requested its own files and nothing else (as the page saw its requests, and as the
// server logged them, the service worker's among them), broke no rule of its security policy,
// and kept nothing but its own files for offline use: no cookie, no other storage of any kind.
async function privacy(page, server, requests) {
    const files = new Set(fs.readdirSync(site, {recursive: true}).map((name) => `/${name}`));
    files.add('/');
    for (const url of new Set(requests)) {
        const parsed = new URL(url);
        assert.strictEqual(parsed.origin, new URL(server.url).origin, `a request elsewhere: ${url}`);
        assert(files.has(parsed.pathname), `a request for a file the site has not: ${url}`);
    }
    log(`  requests: ${[...new Set(requests.map((url) => new URL(url).pathname))].join(' ')}`);
    const logged = fs.readFileSync(server.log, 'utf8').split('\n').filter(Boolean)
        .map((line) => line.match(/"GET ([^ ?]+)[^"]*" (\d{3})/)).map((m) => m ? `${m[1]} ${m[2]}` : 'not a GET');
    log(`  the server's log: ${logged.join(', ')}`);
    for (const entry of logged) {
        assert(files.has(entry.split(' ')[0]), `the server was asked for ${entry}`);
    }
    const kept = await page.evaluate(async () => ({
        violations: window.tibranokViolations,
        cookie: document.cookie,
        local: localStorage.length,
        session: sessionStorage.length,
        databases: (await indexedDB.databases()).length,
        caches: await caches.keys(),
    }));
    log(`  kept: ${JSON.stringify(kept)}`);
    assert.strictEqual(kept.caches.length, 1, 'not one cache');
    assert(kept.caches[0].startsWith(`tibranok ${server.url} `), `a cache not the site's: ${kept.caches[0]}`);
    assert.deepStrictEqual({...kept, caches: []},
        {violations: [], cookie: '', local: 0, session: 0, databases: 0, caches: []});
}

// A plain static server (the page's types but not WebAssembly's, no compression): the page
// starts all the same.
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
        const context = await desktopContext(browser);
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
        assert(Math.abs(box.x + box.width / 2 - desktopViewport.width / 2) <= 1 &&
            Math.abs(box.y + box.height / 2 - desktopViewport.height / 2) <= 1,
            'the window is not in the middle of the page');
        assert(Number.isInteger(box.x) && Number.isInteger(box.y), 'the window is not on whole pixels');
        await drill.shot('first-frame');
        await page.locator('.qt-window-canvas-container canvas').first()
            .screenshot({path: path.join(output, 'window.png')});
        log('== installable');
        await installable(context, page);
        log('== offline: the service worker keeps the site; the rest is played with no network');
        await keptForOffline(page);
        await context.setOffline(true);
        await page.reload();
        await drill.window();
        await firstPaint(page);
        log('== a whole drill by mouse and keyboard, and what a screen reader is told');
        const reader = new Reader(context, page);
        await wholeDrill(drill, reader);
        log('== the calculators');
        await calculators(drill, reader);
        fs.writeFileSync(path.join(output, 'heard.txt'), reader.heard.join('\n') + '\n');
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
        await context.setOffline(false);
        log('== a plain static server');
        await plainServer(browser);
        log('== precompressed');
        await precompressed(browser);
        log('== the page while the program arrives');
        await loading(browser, server);
        log('== when the program cannot start');
        await failures(browser, server);
        log('== a phone, by touch');
        await phone(browser, server);
        log('== a new version');
        await versionChange(browser);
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
