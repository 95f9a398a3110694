// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told: Chromium's accessibility tree, as a reader reads it; and where
// the description lies, which touch exploration and a reader's focus outline go by.
'use strict';
const assert = require('assert');
const {log, mirror} = require('./lib');

// Each shown control's description lies over the control as drawn: the design's place of each
// control (its centre, at the scale the window is drawn) inside its description's box, and the
// box of the control's size (within a pixel of the scale). WHY names the moment.
async function describedWhereDrawn(drill, why) {
    const window = await drill.window();
    const scale = window.width / drill.design.width;
    const boxes = await drill.page.evaluate(() => {
        const found = {};
        for (const element of document.querySelectorAll('#lecteur [data-object]')) {
            if (element.dataset.object && element.closest('[hidden]') === null) {
                const {x, y, width, height} = element.getBoundingClientRect();
                found[element.dataset.object] = {x, y, width, height};
            }
        }
        return found;
    });
    let checked = 0;
    for (const [name, place] of Object.entries(drill.places)) {
        const box = boxes[name];
        if (!box) {
            continue;
        }
        const x = window.x + place.x * scale;
        const y = window.y + place.y * scale;
        assert(x >= box.x && x <= box.x + box.width && y >= box.y && y <= box.y + box.height,
            `${why}: ${name} is drawn at ${x.toFixed(1)},${y.toFixed(1)} but described at ` +
            `${JSON.stringify(box)}`);
        // A box's or a button's place is its centre: its description is centred there too (the
        // check box's is on its box, at the left of its caption).
        assert(name === 'more' || Math.abs(box.x + box.width / 2 - x) <= scale + 0.5 && Math.abs(box.y + box.height / 2 - y) <= scale + 0.5,
            `${why}: ${name}'s description ${JSON.stringify(box)} is not centred on ${x},${y}`);
        ++checked;
    }
    assert(checked >= 5, `${why}: only ${checked} controls described`);
    const shown = await drill.page.evaluate(() => document.getElementById('lecteur').getBoundingClientRect().toJSON());
    assert(Math.abs(shown.x - window.x) <= 1 && Math.abs(shown.y - window.y) <= 1,
        `${why}: the description starts at ${shown.x},${shown.y}, the window at ${window.x},${window.y}`);
    log(`  ${why}: ${checked} controls described where they are drawn`);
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
// the control that has the focus (the page's focused element, or its active descendant), as
// role, name, description, value and state; the open dialog; the live region's last words.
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

// What the page's description tells a reader, read from the page itself rather than from the
// browser's accessibility tree: in an engine whose tree the checks cannot read (Firefox, WebKit),
// the same checks hold the description the page gives it. The focus is the description the
// focused element names as its active descendant.
class DescriptionReader extends Reader {
    constructor(page) {
        super(null, page);
        this.session = null;
    }

    async focus() {
        return this.page.evaluate(() => {
            let target = document.activeElement;
            while (target && target.shadowRoot && target.shadowRoot.activeElement) {
                target = target.shadowRoot.activeElement;
            }
            const element = target && (target.ariaActiveDescendantElement ??
                document.getElementById(target.getAttribute('aria-activedescendant') ?? ''));
            if (!element) {
                return null;
            }
            const role = element.tagName === 'INPUT' ? 'textbox' : element.tagName === 'BUTTON' ? 'button'
                : element.getAttribute('role');
            const checked = element.getAttribute('aria-checked');
            return {
                role,
                name: element.getAttribute('aria-label') ?? element.textContent,
                description: element.getAttribute('aria-description') ?? '',
                value: element.tagName === 'INPUT' ? element.value : '',
                ...(checked ? {checked} : {}),
                ...(element.readOnly ? {readonly: true} : {}),
            };
        });
    }

    async dialog() {
        return this.page.evaluate(() => {
            const box = [...document.querySelectorAll('#lecteur [role="dialog"]')].find((element) => !element.hidden);
            return box ? {name: box.getAttribute('aria-label'), description: ''} : null;
        });
    }
}

module.exports = {Reader, DescriptionReader, describedWhereDrawn, describedShown};
