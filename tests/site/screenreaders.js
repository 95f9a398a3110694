// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told: Chromium's accessibility tree, as a reader reads it; and where
// the description lies, which touch exploration and a reader's focus outline go by.
'use strict';
const assert = require('assert');
const {log, mirror, designControls} = require('./lib');

// Each shown control stands where the design has it: its rectangle in the window's client area,
// at the scale the window is drawn, within a pixel of the design's (a label's left and top, its
// width its caption's; the boxes the second stage moves, at either of their tops); and the
// places the checks click within their controls. WHY names the moment.
const movedTops = {Edit3: [104, 120], Edit7: [104, 120]};
async function describedWhereDrawn(drill, why) {
    const window = await drill.window();
    const scale = window.width / drill.design.width;
    const rects = await drill.page.evaluate(() => {
        const found = {};
        for (const element of document.querySelectorAll('#Fm [id]')) {
            if (element.closest('[hidden]') === null) {
                const {x, y, width, height} = element.getBoundingClientRect();
                found[element.id] = {x, y, width, height};
            }
        }
        return found;
    });
    let checked = 0;
    for (const control of designControls()) {
        const rect = rects[control.name];
        if (!rect) {
            continue;
        }
        const placed = {left: (rect.x - window.x) / scale, top: (rect.y - window.y) / scale,
            width: rect.width / scale, height: rect.height / scale};
        const near = (a, b) => Math.abs(a - b) <= 1;
        const tops = movedTops[control.name] ?? [control.top];
        const fits = near(placed.left, control.left) && tops.some((top) => near(placed.top, top)) &&
            (control.kind === 'label' || near(placed.width, control.width) && near(placed.height, control.height));
        assert(fits, `${why}: ${control.name} stands at ${JSON.stringify(placed)}, designed at ` +
            `${JSON.stringify(control)}`);
        const place = drill.places[control.name];
        if (place) {
            assert(place.x >= placed.left && place.x <= placed.left + placed.width &&
                place.y >= placed.top && place.y <= placed.top + placed.height,
            `${why}: the place clicked in ${control.name} is outside it`);
        }
        ++checked;
    }
    assert(checked >= 10, `${why}: only ${checked} controls shown`);
    // Each label's box holds what it draws (a reader's touch exploration and focus outline go by
    // the box): its caption, the fraction bars' underscores too, within it.
    const spilling = await drill.page.evaluate(() => [...document.querySelectorAll('#Fm .etiquette')]
        .filter((label) => label.closest('[hidden]') === null)
        .flatMap((label) => {
            const box = label.getBoundingClientRect();
            const drawn = label.querySelector('.texte')?.getBoundingClientRect();
            return drawn && drawn.width > 0 && (drawn.left < box.left - 0.5 || drawn.right > box.right + 0.5 ||
                box.width < 1) ? [`${label.id} draws ${drawn.width.toFixed(1)} px in a box of ${box.width.toFixed(1)}`] : [];
        }));
    assert.deepStrictEqual(spilling, [], `${why}: labels draw outside their boxes`);
    log(`  ${why}: ${checked} controls where the design has them, each label's box holding what it draws`);
}

// Tab goes through the shown controls in the design's order (its place in the order of Tab,
// design.json's "tab"), from the first to the last, once round. WHY names the moment.
async function tabOrder(drill, why) {
    const page = drill.page;
    const shown = await page.evaluate(() => [...document.querySelectorAll('#Fm [id]')]
        .filter((element) => element.closest('[hidden]') === null).map((element) => element.id));
    const expected = designControls().filter((control) => control.tab >= 0 && shown.includes(control.name))
        .sort((a, b) => a.tab - b.tab).map((control) => control.name);
    const focused = () => page.evaluate(() => {
        const id = document.activeElement?.id ?? '';
        return id === 'more-case' ? 'more' : id;
    });
    await page.evaluate((first) => document.getElementById(first).focus(), expected[0]);
    const visited = [await focused()];
    for (let step = 1; step < expected.length; ++step) {
        await page.keyboard.press('Tab');
        visited.push(await focused());
    }
    assert.deepStrictEqual(visited, expected, `${why}: Tab goes through ${visited.join(' ')}`);
    log(`  ${why}: Tab goes through the ${expected.length} shown controls in the design's order`);
}

// Each show and hide of the window's controls is followed by the description: the controls
// named SHOWN are described as shown, those named HIDDEN as hidden.
async function describedShown(page, {shown = [], hidden = []}, why) {
    let described = null;
    const follows = () => shown.every((name) => described[name]?.shown) &&
        hidden.every((name) => described[name] && !described[name].shown);
    for (let attempt = 0; attempt < 20; ++attempt) {
        described = await mirror(page);
        if (follows()) {
            log(`  ${why}: ${shown.join(' ') || 'none'} described as shown, ${hidden.join(' ') || 'none'} as hidden`);
            return;
        }
        await page.waitForTimeout(100);
    }
    assert.fail(`${why}: the description does not follow: ${JSON.stringify(
        Object.fromEntries([...shown, ...hidden].map((name) => [name, described[name]?.shown])))}`);
}

// What Chromium tells a screen reader, from its accessibility tree (the DevTools protocol's):
// the control that has the focus, as role, name, description, value and state; the open dialog;
// the live region's last words.
class Reader {
    constructor(context, page) {
        this.page = page;
        this.session = context ? context.newCDPSession(page) : null;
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
            ...(Reader.property(node, 'readonly')?.value ? {readonly: true} : {}),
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
        const dialog = nodes.find((node) => node.role?.value === 'dialog' && !node.ignored);
        return dialog ? {name: dialog.name?.value, description: dialog.description?.value ?? ''} : null;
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
            heard.readonly ? 'lecture seule' : '', heard.value, heard.description].filter(Boolean).join(', ');
    }

    say(line) {
        this.heard.push(line);
        log(`  heard: ${line}`);
    }
}

// What the page tells a reader, read from its elements rather than from the browser's
// accessibility tree: in an engine whose tree the checks cannot read (Firefox, WebKit), the same
// checks hold what the focused element says: its role, its name (its label, or its caption), its
// description, value and state.
class DescriptionReader extends Reader {
    constructor(page) {
        super(null, page);
        this.session = null;
    }

    async focus() {
        return this.page.evaluate(() => {
            const element = document.activeElement;
            if (!element || element === document.body) {
                return null;
            }
            const role = element.type === 'checkbox' ? 'checkbox' : element.tagName === 'INPUT' ? 'textbox'
                : element.tagName === 'BUTTON' ? 'button' : element.getAttribute('role');
            const label = element.labels?.[0]?.textContent;
            return {
                role,
                name: element.getAttribute('aria-label') ?? label ?? element.textContent,
                description: (element.getAttribute('aria-describedby') ?? '').split(/\s+/).filter(Boolean)
                    .map((id) => document.getElementById(id)?.textContent ?? '').join(' '),
                value: element.type === 'text' ? element.value : '',
                ...(element.type === 'checkbox' ? {checked: String(element.checked)} : {}),
                ...(element.readOnly ? {readonly: true} : {}),
            };
        });
    }

    async dialog() {
        return this.page.evaluate(() => {
            const box = document.getElementById('boite');
            return box.open ? {name: document.getElementById('boite-message').textContent, description: ''} : null;
        });
    }
}

module.exports = {Reader, DescriptionReader, describedWhereDrawn, describedShown, tabOrder};
