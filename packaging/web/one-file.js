// SPDX-License-Identifier: GPL-3.0-or-later
// The one-file page: the site's page with everything it loads inside it, for a teacher to hand
// out (a key, the ENT's documents, a share, Moodle, a mail) and a learner to open with a double
// click, from a disk (file://) or from any server as a plain file. Its styles (the font in them
// as a data: address), its scripts (page.js and the program's loader as they are served, inline)
// and the program's bytes (base64, in a data block page.js hands to the loader). Its security
// policy is the site's, as strict: nothing from elsewhere, each inline script and style allowed
// by its digest alone, no service worker (a new version is a new file).
//   node one-file.js SITE OUTPUT...
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const [site, ...outputs] = process.argv.slice(2);
if (!site || outputs.length === 0) {
    process.stderr.write('usage: node one-file.js SITE OUTPUT...\n');
    process.exit(2);
}
const read = (name) => fs.readFileSync(path.join(site, name));
const text = (name) => read(name).toString('utf8');
const base64 = (name) => read(name).toString('base64');
const digest = (content) => `'sha256-${crypto.createHash('sha256').update(content, 'utf8').digest('base64')}'`;

// PATTERN replaced in CONTENT, where it stands exactly once: the page as this expects it.
function once(content, pattern, replacement, what) {
    const found = content.split(pattern).length - 1;
    if (found !== 1) {
        throw new Error(`${what}: found ${found} times in the site's page, not once`);
    }
    return content.replace(pattern, () => replacement);
}

// Inline, a script or a style ends at the first "</script" or "</style", and "<!--" in a script
// changes how it is parsed: none may stand in what is put inline.
function inline(content, what) {
    if (/<\/(script|style)|<!--/i.test(content)) {
        throw new Error(`${what} cannot stand inline in the page`);
    }
    return content;
}

const style = inline(once(text('page.css'), 'url("ComicNeue-Regular.woff2")',
    `url("data:font/woff2;base64,${base64('ComicNeue-Regular.woff2')}")`, 'the font in page.css'), 'page.css');
const scripts = ['start.js', 'tibranok.js', 'page.js'].map((name) => inline(text(name), name));
const policy = ["default-src 'none'", `script-src ${scripts.map(digest).join(' ')} 'wasm-unsafe-eval'`,
    `style-src ${digest(style)}`, 'img-src data:', 'font-src data:', "connect-src 'none'", "object-src 'none'",
    "base-uri 'none'", "form-action 'none'"].join('; ');

let page = text('index.html');
page = once(page, "<!-- Only the site's own files: its scripts, its WebAssembly, its styles, its font. -->",
    '<!-- Nothing from elsewhere: only what this file holds, each script and style by its digest. -->',
    'the policy\'s comment');
page = page.replace(/(<meta http-equiv="Content-Security-Policy"\s+content=")[^"]*(">)/,
    (match, before, after) => `${before}${policy}${after}`);
if (!page.includes(policy)) {
    throw new Error('no security policy in the site\'s page');
}
page = once(page, '<link rel="icon" href="tibranok.svg" type="image/svg+xml">',
    `<link rel="icon" href="data:image/svg+xml;base64,${base64('tibranok.svg')}" type="image/svg+xml">`, 'the icon');
for (const link of ['<link rel="apple-touch-icon" href="tibranok-192.png">',
    '<link rel="manifest" href="manifest.webmanifest">',
    '<link rel="preload" href="ComicNeue-Regular.woff2" as="font" type="font/woff2" crossorigin>']) {
    page = once(page, `  ${link}\n`, '', link);
}
page = once(page, '<link rel="stylesheet" href="page.css">', `<style>${style}</style>`, 'the style sheet');
page = once(page, '  <script src="start.js" defer></script>\n', '', 'start.js');
page = once(page, '</body>', [
    // The program's bytes: a data block, which no browser runs.
    `  <script type="application/wasm" id="programme">${base64('tibranok.wasm')}</script>`,
    ...scripts.map((script) => `  <script>${script}</script>`),
    '</body>'].join('\n'), 'the page\'s end');

for (const output of outputs) {
    fs.writeFileSync(output, page);
}
process.stdout.write(`${path.basename(outputs[0])}: ${Math.round(Buffer.byteLength(page) / 1024)} KiB\n`);
