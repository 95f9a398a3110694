// SPDX-License-Identifier: GPL-3.0-or-later
// The page audited as a school's accessibility auditor would (RGAA 4.1, which applies WCAG 2.1
// AA): axe-core at each step of the drill, a box open included, finding no violation of WCAG
// 2.x A and AA nor of its best practices; the edges of every box, button and group and the
// focus ring at 3:1 against what surrounds them, light and dark; forced colours followed; the
// page at 200 % and 400 % zoom and with WCAG's text spacing.
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const {figure, folders, log, desktopContext, Drill, firstPaint, programStarted, readExercise, expectBox} = require('./lib');

const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const tags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'];

// axe-core's violations on the page as it is (evaluated from outside the page, which its
// security policy allows no script into). WCAG 2.2's target size (24 CSS pixels, which RGAA 4.1
// and WCAG 2.1 do not ask) is held wherever the window is drawn at its design's size or larger;
// where the screen draws it smaller (a phone held upright, a page zoomed to 400 %), a finger's
// taps are taken around each control (page.js) and the rule is left out, said so.
// The page's markup at each step axe-core audits, for the Nu HTML Checker (validate).
const snapshots = [];

async function axe(page, why) {
    snapshots.push({why, html: await page.content()});
    if (!(await page.evaluate(() => typeof window.axe === 'object'))) {
        await (page.inject ? page.inject(axeSource) : page.evaluate(axeSource));
    }
    const scale = await page.evaluate(() => Number(getComputedStyle(document.documentElement).getPropertyValue('--echelle')));
    const small = scale * 25 < 24;
    const violations = await page.evaluate(async ({runOnly, withoutTargetSize}) => {
        const result = await window.axe.run(document, {runOnly: {type: 'tag', values: runOnly},
            rules: withoutTargetSize ? {'target-size': {enabled: false}} : {}, resultTypes: ['violations']});
        return result.violations.map((violation) => `${violation.id} (${violation.impact}): ` +
            violation.nodes.map((node) => node.target.join(' ')).join(', '));
    }, {runOnly: tags, withoutTargetSize: small});
    assert.deepStrictEqual(violations, [], `${why}: axe-core finds ${violations.join('; ')}`);
    figure('site.axe.steps', snapshots.length);
    log(`  axe-core, ${why}: no violation` + (small ? ` (the window drawn at ${scale.toFixed(2)}: target size not held)` : ''));
}

// The contrast of two colours, as WCAG computes it.
function contrast(a, b) {
    const luminance = ([r, g, b]) => {
        const channel = (value) => {
            const c = value / 255;
            return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
        };
        return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
    };
    const [high, low] = [luminance(a), luminance(b)].sort((x, y) => y - x);
    return (high + 0.05) / (low + 0.05);
}

// The colours the page draws each edge and ring in, and what surrounds them: a box's, a button's
// and a group's edge against the window's background, the window's edge against the page's, the
// focus ring (given to a box and to a button in turn, by the keyboard) against the window.
async function edgeColours(page) {
    return page.evaluate(async () => {
        const rgb = (text) => (text.match(/[\d.]+/g) ?? []).slice(0, 3).map(Number);
        // A colour as drawn over the window: a ring's alpha (forced colours' Highlight) blended.
        const drawn = (text) => {
            const alpha = Number((text.match(/[\d.]+/g) ?? [])[3] ?? 1);
            const under = rgb(place.around);
            return rgb(text).map((value, channel) => alpha * value + (1 - alpha) * under[channel]);
        };
        const style = (element, pseudo) => getComputedStyle(element, pseudo);
        const window = style(document.getElementById('Fm')).backgroundColor;
        const found = {
            'a box': [style(document.getElementById('Edit9')).borderTopColor, window],
            'a result box': [style(document.getElementById('Edit11')).borderTopColor, window],
            'a button': [style(document.getElementById('Button1')).borderTopColor, window],
            'a group': [style(document.getElementById('sos'), '::before').borderTopColor, window],
            'the window': [style(document.getElementById('Fm')).outlineColor, style(document.body).backgroundColor],
            'the check box': [style(document.getElementById('more-case')).accentColor, window],
        };
        const ring = {};
        for (const name of ['Edit9', 'Button1']) {
            const element = document.getElementById(name);
            element.focus({focusVisible: true});
            const seen = style(element);
            ring[name] = {colour: seen.outlineColor, width: parseFloat(seen.outlineWidth) *
                parseFloat(getComputedStyle(document.documentElement).getPropertyValue('--echelle')),
            style: seen.outlineStyle, visible: element.matches(':focus-visible')};
            found[`the focus ring on ${name}`] = [seen.outlineColor, window];
        }
        return {colours: Object.fromEntries(Object.entries(found).map(([name, [a, b]]) => [name, [rgb(a), rgb(b)]])), ring};
    });
}

// Every edge and ring at 3:1 at least, the ring 2 page pixels wide at least, in SCHEME.
async function edges(page, scheme) {
    await page.emulateMedia({colorScheme: scheme});
    // The ring is the keyboard's: the focus given by Tab.
    await page.keyboard.press('Tab');
    await page.keyboard.press('Shift+Tab');
    const {colours, ring} = await edgeColours(page);
    const ratios = Object.entries(colours).map(([name, [edge, around]]) => [name, contrast(edge, around)]);
    log(`  ${scheme}: ${ratios.map(([name, ratio]) => `${name} ${ratio.toFixed(2)}:1`).join(', ')}; ` +
        `the focus ring ${JSON.stringify(ring)}`);
    const lowest = (rings) => Math.min(...ratios.filter(([name]) => name.startsWith('the focus ring') === rings)
        .map(([, ratio]) => ratio));
    figure(`site.contrast.${scheme}.edges`, lowest(false), {tolerance: 0.01});
    figure(`site.contrast.${scheme}.focus-ring`, lowest(true), {tolerance: 0.01});
    for (const [name, ratio] of ratios) {
        assert(ratio >= 3, `${scheme}: ${name} stands ${ratio.toFixed(2)}:1 from its surround`);
    }
    for (const [name, seen] of Object.entries(ring)) {
        assert(seen.width >= 2 && seen.style !== 'none', `${scheme}: the focus ring on ${name} is ${JSON.stringify(seen)}`);
    }
    await bottomEdgesSeen(page, `${scheme}`);
    await axe(page, `the ${scheme} scheme`);
    await page.emulateMedia({colorScheme: null});
}

// With forced colours (Windows' high contrast): every text, edge and the focus ring in the
// system's colours, none drawn in the colour of what surrounds it.
// The bottom edge of each answer box a fraction bar lies over, from the pixels: its border all
// along, and with the keyboard's focus its ring all along, each in the colour it is given (the
// bar's text, over the box's bottom, covers neither). The row drawn in the colour is looked for
// within 2 pixels of where the edge is.
async function bottomEdgesSeen(page, why) {
    const childProcess = require('child_process');
    const seen = [];
    for (const name of ['Edit1', 'Edit3', 'Edit5']) {
        const place = await page.evaluate((id) => {
            const box = document.getElementById(id);
            if (box.closest('[hidden]') !== null) {
                return null;
            }
            document.activeElement?.blur();
            const rect = box.getBoundingClientRect();
            return {x: Math.round(rect.left), y: Math.round(rect.top), width: Math.round(rect.width),
                height: Math.round(rect.height), border: getComputedStyle(box).borderBottomColor,
                around: getComputedStyle(document.getElementById('Fm')).backgroundColor};
        }, name);
        if (!place) {
            continue;
        }
        const clip = {x: place.x - 6, y: place.y - 6, width: place.width + 12, height: place.height + 12};
        const rgb = (text) => (text.match(/[\d.]+/g) ?? []).slice(0, 3).map(Number);
        // A colour as drawn over the window: a ring's alpha (forced colours' Highlight) blended.
        const drawn = (text) => {
            const alpha = Number((text.match(/[\d.]+/g) ?? [])[3] ?? 1);
            const under = rgb(place.around);
            return rgb(text).map((value, channel) => alpha * value + (1 - alpha) * under[channel]);
        };
        // The share of the row's pixels, under the box's whole width but its corners, drawn in COLOUR,
        // for the best row within 2 pixels of ROW (in the clip).
        const shareAlong = (png, colour, row) => {
            const raw = childProcess.execFileSync('convert', ['png:-', '-depth', '8', 'rgba:-'], {input: png});
            const want = drawn(colour);
            let best = 0;
            for (let y = Math.max(0, row - 2); y <= Math.min(clip.height - 1, row + 2); ++y) {
                let near = 0;
                let count = 0;
                for (let x = 6 + 3; x < 6 + place.width - 3; ++x) {
                    const at = (y * clip.width + x) * 4;
                    near += want.every((value, channel) => Math.abs(raw[at + channel] - value) <= 48) ? 1 : 0;
                    ++count;
                }
                best = Math.max(best, near / count);
            }
            return best;
        };
        const border = shareAlong(await page.screenshot({clip}), place.border, 6 + place.height - 1);
        const ringColour = await page.evaluate((id) => {
            const box = document.getElementById(id);
            box.focus({focusVisible: true});
            return getComputedStyle(box).outlineColor;
        }, name);
        const ring = shareAlong(await page.screenshot({clip}), ringColour, 6 + place.height + 2);
        assert(border >= 0.9 && ring >= 0.9, `${why}: the bottom of ${name}: its border seen along ` +
            `${(border * 100).toFixed(0)} %, its focus ring along ${(ring * 100).toFixed(0)} %`);
        seen.push(name);
    }
    assert(seen.length > 0, `${why}: no answer box shown`);
    log(`  ${why}: the bottom edge and focus ring of ${seen.join(', ')} seen whole, from the pixels`);
}

async function forcedColours(page, drill) {
    await page.emulateMedia({forcedColors: 'active', colorScheme: 'dark'});
    await bottomEdgesSeen(page, 'forced colours');
    const {colours} = await edgeColours(page);
    const texts = await page.evaluate(() => [...document.querySelectorAll('#Fm .etiquette, #Fm .bouton, #Fm .boite, #Fm legend')]
        .filter((element) => element.closest('[hidden]') === null)
        .map((element) => [element.id || element.tagName, getComputedStyle(element).color,
            getComputedStyle(element.closest('.boite, .bouton') ?? document.getElementById('Fm')).backgroundColor]));
    const rgb = (text) => (text.match(/[\d.]+/g) ?? []).slice(0, 3).map(Number);
    // (The check box is the browser's own, drawn in the system's colours: its accent is forced
    // to the browser's.)
    delete colours['the check box'];
    for (const [name, [edge, around]] of Object.entries(colours)) {
        assert(contrast(edge, around) >= 3, `forced colours: ${name} drawn ${edge} on ${around}`);
    }
    for (const [name, colour, background] of texts) {
        assert(contrast(rgb(colour), rgb(background)) >= 4.5, `forced colours: ${name}'s text ${colour} on ${background}`);
    }
    await drill.shot('forced-colours');
    log(`  forced colours: ${texts.length} texts and ${Object.keys(colours).length} edges in the system's colours, each seen`);
    await page.emulateMedia({forcedColors: 'none', colorScheme: null});
}

// The page zoomed as a learner zooms it (a 1280 x 800 screen at 200 % and 400 %: the page's
// pixels twice and four times the screen's) and, at 200 %, with WCAG's text spacing (line height
// 1.5, paragraphs 2, letters 0.12 and words 0.16 of the font's size): the window whole where it
// fits, its texts twice as large at 200 %, no text cut off nor over another control; at 400 %
// the drill still done, the window scrolled to where it is.
async function zoomed(browser, server) {
    for (const [zoom, spacing] of [[2, false], [2, true], [4, false]]) {
        const context = await browser.newContext({viewport: {width: 1280 / zoom, height: 800 / zoom},
            deviceScaleFactor: zoom, locale: 'fr-FR', bypassCSP: spacing});
        const page = await context.newPage();
        await page.goto(server.url);
        await firstPaint(page);
        await programStarted(page);
        const drill = new Drill(page);
        await drill.click('Button1');
        const layout = () => page.evaluate(() => {
            const shown = [...document.querySelectorAll('#Fm [id]')].filter((element) =>
                element.closest('[hidden]') === null && !element.matches('fieldset, #more-case'));
            const rects = shown.map((element) => {
                const text = element.querySelector(':scope > .texte') ?? element;
                const range = document.createRange();
                range.selectNodeContents(text);
                const inked = range.getBoundingClientRect();
                return {name: element.id, rect: element.getBoundingClientRect().toJSON(),
                    text: text.textContent ? inked.toJSON() : null,
                    cut: element.matches('.bouton') && (element.scrollWidth > element.clientWidth + 1 ||
                        element.scrollHeight > element.clientHeight + 1)};
            });
            const overlaps = [];
            for (const a of rects) {
                for (const b of rects) {
                    const ink = a.text;
                    if (a === b || !ink || ink.width === 0) {
                        continue;
                    }
                    const r = b.rect;
                    if (ink.left < r.right - 0.5 && r.left < ink.right - 0.5 && ink.top < r.bottom - 0.5 && r.top < ink.bottom - 0.5) {
                        overlaps.push(`${a.name} over ${b.name}`);
                    }
                }
            }
            return {overlaps, cut: rects.filter((each) => each.cut).map((each) => each.name),
                scale: Number(getComputedStyle(document.documentElement).getPropertyValue('--echelle')),
                scrolls: document.documentElement.scrollWidth > window.innerWidth};
        });
        // What the design lays over what (a fraction's bar between its numbers) is no loss: a text
        // over a control it does not stand over without the spacing is.
        const designed = (await layout()).overlaps;
        if (spacing) {
            await page.addStyleTag({content: '* { line-height: 1.5 !important; letter-spacing: 0.12em !important; ' +
                'word-spacing: 0.16em !important; } p { margin-bottom: 2em !important; }'});
        }
        const laidOut = await layout();
        laidOut.overlaps = laidOut.overlaps.filter((overlap) => !designed.includes(overlap));
        const why = `${zoom * 100} %${spacing ? ' with the text spacing' : ''}`;
        log(`  ${why}: the window at ${laidOut.scale} page pixels a design pixel, ${JSON.stringify(laidOut)}`);
        assert.deepStrictEqual({overlaps: laidOut.overlaps, cut: laidOut.cut}, {overlaps: [], cut: []},
            `${why}: texts cut off or over other controls`);
        if (zoom === 2) {
            assert.strictEqual(laidOut.scale, 1, `${why}: the window is not drawn twice as large`);
            assert(!laidOut.scrolls, `${why}: the page scrolls sideways`);
        }
        // The drill still done: an answer, its verdict, the box closed.
        const exercise = await readExercise(page);
        await drill.type('Edit1', String(exercise.numer + 1));
        await drill.type('Edit2', String(exercise.common));
        await drill.click('valid');
        await expectBox(drill, 'Calcul à revoir', `zoom-${zoom * 100}${spacing ? '-spacing' : ''}`);
        await axe(page, why);
        await context.close();
    }
}

// The page as served, the one-file page, and the page as it stands at each step axe-core
// audited, checked by the Nu HTML Checker (npm vnu-jar, run with Debian's Java), the validator of
// the W3C: no error.
function validate() {
    const {execFileSync} = require('child_process');
    const folder = path.join(folders.output, 'markup');
    fs.mkdirSync(folder, {recursive: true});
    const files = [path.join(folders.site, 'index.html'), path.join(folders.site, 'TIBRANOK.html')];
    snapshots.forEach(({why, html}, index) => {
        const file = path.join(folder, `${String(index + 1).padStart(2, '0')}-${why.replace(/[^\w]+/g, '-')}.html`);
        fs.writeFileSync(file, html);
        files.push(file);
    });
    const jar = require.resolve('vnu-jar/build/dist/vnu.jar');
    let report = '';
    try {
        execFileSync('java', ['-jar', jar, '--errors-only', '--format', 'text', ...files],
            {encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe']});
    } catch (error) {
        report = `${error.stdout ?? ''}${error.stderr ?? ''}`.trim() || String(error);
    }
    assert.strictEqual(report, '', `the Nu HTML Checker finds errors:\n${report}`);
    log(`  the Nu HTML Checker: no error in the page as served, the one-file page, nor at ${snapshots.length} steps`);
    figure('site.markup.steps', snapshots.length);
}

module.exports = {axe, edges, forcedColours, zoomed, contrast, validate};
