// SPDX-License-Identifier: GPL-3.0-or-later
// The engines a school's browsers stand on, each from Debian's packages, each given to the checks
// as the same small page: Chromium through Playwright (whose page it is), Firefox ESR through
// Puppeteer over WebDriver BiDi, and WebKitGTK, the engine of Safari, through WebKitWebDriver
// (classic WebDriver) and its MiniBrowser. The page is the part of Playwright's page the drill
// uses: mouse.click, keyboard.press, type and insertText, evaluate, waitForFunction,
// waitForTimeout, screenshot (the page, or a clip of it, as PNG or raw pixels), goto, reload
// and close. A French learner's browser in each: the page's language is French.
'use strict';
const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const {desktopViewport, freePort, launchChromium} = require('./lib');

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// waitForFunction for a page that has only evaluate: polls TEST(ARG) until it is true. A look
// that fails (the page between two documents, WebKitGTK's driver unable to read a result then)
// counts as not yet.
async function pollUntil(page, test, arg, {timeout = 30000, polling = 100} = {}) {
    const deadline = Date.now() + timeout;
    let failure = null;
    for (;;) {
        try {
            if (await page.evaluate(test, arg)) {
                return;
            }
            failure = null;
        } catch (error) {
            failure = error;
        }
        if (Date.now() > deadline) {
            throw new Error(`not true within ${timeout} ms${failure ? ` (${failure.message})` : ''}: ${test}`);
        }
        await sleep(typeof polling === 'number' ? polling : 100);
    }
}

// A key as Playwright names it ("Enter", "Control+A"), as its parts.
const keyParts = (key) => key.split('+');

// ---- Chromium, through Playwright

async function chromium() {
    const browser = await launchChromium();
    return {
        name: 'Chromium',
        version: browser.version(),
        browser,
        async newPage(viewport = desktopViewport) {
            const context = await browser.newContext({viewport, locale: 'fr-FR'});
            const page = await context.newPage();
            const close = page.close.bind(page);
            page.close = async () => { await close(); await context.close(); };
            return page;
        },
        close: () => browser.close(),
    };
}

// ---- Firefox ESR, through Puppeteer over WebDriver BiDi

function firefoxPath() {
    const found = ['/usr/bin/firefox-esr', '/usr/bin/firefox'].find((candidate) => fs.existsSync(candidate));
    assert(found, 'no Firefox (Debian package firefox-esr)');
    return found;
}

class PuppeteerPage {
    constructor(page, context) {
        this.page = page;
        this.context = context;
        this.mouse = {click: (x, y) => page.mouse.click(x, y)};
        this.keyboard = {
            press: async (key) => {
                const parts = keyParts(key);
                for (const part of parts.slice(0, -1)) {
                    await page.keyboard.down(part);
                }
                await page.keyboard.press(parts[parts.length - 1]);
                for (const part of parts.slice(0, -1).reverse()) {
                    await page.keyboard.up(part);
                }
            },
            type: (text) => page.keyboard.type(text, {delay: 20}),
            insertText: (text) => insertText(this, text),
        };
    }

    // Clicks or keys (tests/site/presses.js) as one sequence of WebDriver BiDi's actions, which
    // Firefox dispatches one right after the other.
    atOnce(steps) {
        return this.page.mainFrame().browsingContext.performActions(webDriverActions(steps));
    }

    goto(url) { return this.page.goto(url); }
    content() { return this.page.content(); }
    // A script's text run in the page as it is (axe-core), whatever the page's security policy.
    inject(source) { return this.page.evaluate(source); }
    setViewportSize(viewport) { return this.page.setViewport(viewport); }
    reload() { return this.page.reload(); }
    evaluate(test, arg) { return this.page.evaluate(test, arg); }
    waitForFunction(test, arg, options) { return pollUntil(this, test, arg, options); }
    waitForTimeout(ms) { return sleep(ms); }
    async screenshot({path: file, clip} = {}) {
        const png = Buffer.from(await this.page.screenshot({clip}));
        if (file) {
            fs.writeFileSync(file, png);
        }
        return png;
    }
    async close() {
        await this.page.close();
        await this.context.close();
    }
}

async function firefox({prefs = {}} = {}) {
    const puppeteer = require('puppeteer-core');
    // A French learner's Firefox, with nothing of the network's that Firefox does by itself.
    const browser = await puppeteer.launch({
        browser: 'firefox',
        executablePath: firefoxPath(),
        headless: true,
        defaultViewport: null,
        extraPrefsFirefox: {
            'intl.locale.requested': 'fr-FR',
            'intl.accept_languages': 'fr-FR, fr',
            'app.update.enabled': false,
            'datareporting.policy.dataSubmissionEnabled': false,
            'toolkit.telemetry.enabled': false,
            'network.captive-portal-service.enabled': false,
            'network.connectivity-service.enabled': false,
            'browser.safebrowsing.update.enabled': false,
            'extensions.update.enabled': false,
            ...prefs,
        },
    });
    return {
        name: 'Firefox',
        version: await browser.version(),
        async newPage(viewport = desktopViewport) {
            const context = await browser.createBrowserContext();
            const page = await context.newPage();
            await page.setViewport(viewport);
            return new PuppeteerPage(page, context);
        },
        close: () => browser.close(),
    };
}

// ---- WebKitGTK, through WebKitWebDriver and its MiniBrowser

const miniBrowser = () => {
    const found = ['/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
        '/usr/lib/x86_64-linux-gnu/webkitgtk-6.0/MiniBrowser'].find((candidate) => fs.existsSync(candidate));
    assert(found, 'no MiniBrowser (Debian package webkit2gtk-driver)');
    return found;
};

// WebDriver's own names of the keys the checks press.
const webDriverKeys = {Enter: '\uE007', Tab: '\uE004', Home: '\uE011', End: '\uE010', Control: '\uE009',
    Shift: '\uE008', Backspace: '\uE003', Escape: '\uE00C', Space: ' '};

class WebDriverPage {
    constructor(driver, session) {
        this.driver = driver;
        this.session = session;
        this.mouse = {click: (x, y) => this.actions([{type: 'pointer', id: 'souris', parameters: {pointerType: 'mouse'},
            actions: [{type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport'},
                {type: 'pointerDown', button: 0}, {type: 'pointerUp', button: 0}]}])};
        this.keyboard = {
            press: (key) => {
                const parts = keyParts(key).map((part) => webDriverKeys[part] ?? part.toLowerCase());
                return this.actions([{type: 'key', id: 'clavier', actions: [
                    ...parts.map((value) => ({type: 'keyDown', value})),
                    ...parts.reverse().map((value) => ({type: 'keyUp', value}))]}]);
            },
            type: async (text) => {
                for (const character of text) {
                    await this.actions([{type: 'key', id: 'clavier', actions: [
                        {type: 'keyDown', value: character}, {type: 'keyUp', value: character}]}]);
                }
            },
            insertText: (text) => insertText(this, text),
        };
    }

    command(method, suffix, body) {
        return this.driver.command(method, `/session/${this.session}${suffix}`, body);
    }
    // Clicks or keys (tests/site/presses.js) as one sequence of actions, which the driver sends
    // one right after the other.
    atOnce(steps) {
        return this.actions(webDriverActions(steps));
    }
    actions(actions) { return this.command('POST', '/actions', {actions}); }
    goto(url) { return this.command('POST', '/url', {url}); }
    content() { return this.command('GET', '/source'); }
    inject(source) { return this.command('POST', '/execute/sync', {script: source, args: []}); }
    // The window's outer size made such that the page's own is VIEWPORT.
    // Each step waits until the page has taken the window's new size (it has changed and is the
    // same twice in a row, a tenth of a second apart; or, where it does not change, for two
    // seconds: the window manager resizes the window after the command has returned, later on
    // a busy machine), then corrects the window by what the page still lacks.
    async setViewportSize(viewport) {
        const inner = () => this.evaluate(() => ({width: window.innerWidth, height: window.innerHeight}));
        const same = (a, b) => a.width === b.width && a.height === b.height;
        const taken = async (before) => {
            let last = await inner();
            for (let look = 0; look < 100; ++look) {
                if (same(last, viewport)) {
                    return last;
                }
                await sleep(100);
                const now = await inner();
                if (same(now, last) && (!same(now, before) || look >= 20)) {
                    return now;
                }
                last = now;
            }
            return last;
        };
        let outer = {width: viewport.width, height: viewport.height};
        for (let step = 0; step < 4; ++step) {
            const before = await inner();
            await this.command('POST', '/window/rect', outer);
            const seen = await taken(before);
            if (same(seen, viewport)) {
                return;
            }
            outer = {width: outer.width + viewport.width - seen.width, height: outer.height + viewport.height - seen.height};
        }
    }
    reload() { return this.command('POST', '/refresh', {}); }
    // The function's text run in the page, with its argument, awaited.
    evaluate(test, arg) {
        return this.command('POST', '/execute/async', {
            script: `const done = arguments[arguments.length - 1];
                Promise.resolve((${test})(arguments[0])).then(done, (error) => done({__error: String(error)}));`,
            args: [arg ?? null],
        }).then((value) => {
            if (value && value.__error) {
                throw new Error(value.__error);
            }
            return value;
        });
    }
    waitForFunction(test, arg, options) { return pollUntil(this, test, arg, options); }
    waitForTimeout(ms) { return sleep(ms); }
    async screenshot({path: file, clip} = {}) {
        const png = Buffer.from(await this.command('GET', '/screenshot'), 'base64');
        if (clip) {
            const cropped = cropPng(png, clip);
            if (file) {
                fs.writeFileSync(file, cropped);
            }
            return pixels(cropped);
        }
        if (file) {
            fs.writeFileSync(file, png);
        }
        return png;
    }
    close() { return this.driver.command('DELETE', `/session/${this.session}`); }
}

// WebKitWebDriver on a port of its own; each page a session of its own (a new MiniBrowser, with
// nothing kept from the last: each load is cold), in the X server DISPLAY names.
async function webkit() {
    assert(process.env.DISPLAY, 'WebKitGTK has no headless mode here: it needs an X server (DISPLAY)');
    const port = await freePort();
    const driverPath = '/usr/bin/WebKitWebDriver';
    assert(fs.existsSync(driverPath), 'no WebKitWebDriver (Debian package webkit2gtk-driver)');
    // WebKitGTK takes the page's languages from the environment's.
    const server = childProcess.spawn(driverPath, [`--port=${port}`], {stdio: 'ignore',
        env: {...process.env, LANG: 'fr_FR.UTF-8', LC_ALL: 'fr_FR.UTF-8', LANGUAGE: 'fr'}});
    const base = `http://127.0.0.1:${port}`;
    const driver = {
        async command(method, suffix, body) {
            const response = await fetch(base + suffix, {method, headers: {'Content-Type': 'application/json'},
                body: body === undefined ? undefined : JSON.stringify(body)});
            const answer = await response.json();
            if (!response.ok) {
                throw new Error(`WebDriver ${method} ${suffix}: ${JSON.stringify(answer.value)}`);
            }
            return answer.value;
        },
    };
    for (let attempt = 0; ; ++attempt) {
        try {
            await driver.command('GET', '/status');
            break;
        } catch (error) {
            if (attempt > 100) {
                throw error;
            }
            await sleep(100);
        }
    }
    let version = '';
    return {
        name: 'WebKitGTK',
        get version() { return version; },
        async newPage(viewport = desktopViewport) {
            const created = await driver.command('POST', '/session', {capabilities: {alwaysMatch: {
                'webkitgtk:browserOptions': {binary: miniBrowser(), args: ['--automation']},
            }}});
            version = created.capabilities.browserVersion;
            const page = new WebDriverPage(driver, created.sessionId);
            await page.setViewportSize(viewport);
            return page;
        },
        async close() {
            server.kill();
        },
    };
}

// ---- What the adapters share

// Clicks at points or keys pressed, held and let go (tests/site/presses.js), as WebDriver's
// actions (classic or BiDi): one source's sequence, with no pause between its steps.
function webDriverActions(steps) {
    const pointer = [];
    const keys = [];
    for (const step of steps) {
        if (step.click) {
            pointer.push({type: 'pointerMove', x: Math.round(step.click.x), y: Math.round(step.click.y),
                origin: 'viewport'}, {type: 'pointerDown', button: 0}, {type: 'pointerUp', button: 0});
        } else {
            const name = step.press ?? step.down ?? step.up;
            const value = webDriverKeys[name] ?? name;
            if (!step.up) {
                keys.push({type: 'keyDown', value});
            }
            if (!step.down) {
                keys.push({type: 'keyUp', value});
            }
        }
    }
    assert(pointer.length === 0 || keys.length === 0, 'clicks and keys at once: one or the other');
    return pointer.length > 0
        ? [{type: 'pointer', id: 'souris', parameters: {pointerType: 'mouse'}, actions: pointer}]
        : [{type: 'key', id: 'clavier', actions: keys}];
}

// The text an on-screen keyboard inserts, as it reaches the page: an input event on the element
// that has the focus, with the text it inserts, which a read-only box does not take.
function insertText(page, text) {
    return page.evaluate((inserted) => {
        const element = document.activeElement;
        if (!element) {
            return;
        }
        const init = {data: inserted, inputType: 'insertText', bubbles: true, composed: true, cancelable: true};
        if (element.dispatchEvent(new InputEvent('beforeinput', init)) && 'value' in element && !element.readOnly) {
            element.value += inserted;
        }
        element.dispatchEvent(new InputEvent('input', {...init, cancelable: false}));
    }, text);
}

// A PNG's pixels, as raw RGBA (a PNG made twice of the same pixels may differ in its chunks).
function pixels(png) {
    return childProcess.execFileSync('convert', ['png:-', '-depth', '8', 'rgba:-'], {input: png});
}

function cropPng(png, {x, y, width, height}) {
    return childProcess.execFileSync('convert', ['png:-', '-crop',
        `${Math.round(width)}x${Math.round(height)}+${Math.round(x)}+${Math.round(y)}`, '+repage', 'png:-'], {input: png});
}

const engines = {chromium, firefox, webkit};

// The engine of that name, started (Firefox with PREFS, its preferences, set too).
async function openEngine(name, options) {
    assert(engines[name], `no engine ${name}: ${Object.keys(engines).join(', ')}`);
    return engines[name](options);
}

module.exports = {openEngine, engineNames: Object.keys(engines)};
