// SPDX-License-Identifier: GPL-3.0-or-later
// The oldest browsers the site runs in (web/.browserslistrc), held by the ecosystem's own tools
// and data against what the site is made of: its scripts' syntax and built-ins (es-check, with
// the features each browser of the floor has), the DOM and Web APIs they call
// (eslint-plugin-compat), its style sheet (doiuse: what is used with no fallback beside it),
// its WebAssembly (wabt's wasm-validate, with the post-MVP features the floor lacks turned off),
// and its pages' security policy (MDN's compatibility data: each directive and keyword, at each
// browser of the floor). Each check is first run on a planted use of a newer feature, which it
// must refuse. The figures: the floor's browsers, for the documents.
//   node tests/site/floor.js SITE OUTPUT
'use strict';
const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {figure, log, setFolders} = require('./lib');

const config = path.join(__dirname, '../../web/.browserslistrc');
const browserslist = require('browserslist');
const floor = browserslist(undefined, {config});
// The oldest version of each browser of the floor, as browserslist names them.
const oldest = {};
for (const entry of floor) {
    const [name, version] = entry.split(' ');
    const low = Number(version.split('-')[0]);
    oldest[name] = Math.min(oldest[name] ?? Infinity, low);
}
// MDN's names of browserslist's.
const mdnNames = {safari: 'safari', ios_saf: 'safari_ios', chrome: 'chrome', edge: 'edge', firefox: 'firefox',
    samsung: 'samsunginternet_android'};

const run = (command, args) => childProcess.spawnSync(command, args, {encoding: 'utf8'});
const output = (result) => `${result.stdout}${result.stderr}`.trim();

// ---- The checks: each gives the problems it finds in FOLDER (the site, or the planted files).

// The scripts' syntax and built-ins, against the floor's browsers, feature by feature.
function scripts(folder, files) {
    let folderOf = path.dirname(require.resolve('es-check'));
    while (!fs.existsSync(path.join(folderOf, 'package.json'))) {
        folderOf = path.dirname(folderOf);
    }
    const esCheck = path.join(folderOf, JSON.parse(fs.readFileSync(path.join(folderOf, 'package.json'), 'utf8')).bin['es-check']);
    const result = run(process.execPath, [esCheck, 'checkBrowser', '--browserslistPath', config, '--checkFeatures',
        ...files.map((file) => path.join(folder, file))]);
    return result.status === 0 ? [] : [output(result).split('\n').filter((line) => /error/i.test(line)).join(' ')];
}

// The DOM and Web APIs the scripts call.
async function apis(folder, files) {
    const {ESLint} = require('eslint');
    const compat = require('eslint-plugin-compat');
    const globals = require('globals');
    const eslint = new ESLint({cwd: folder, overrideConfigFile: true, overrideConfig: [{
        files: ['**/*.js'],
        plugins: {compat},
        languageOptions: {ecmaVersion: 2022, sourceType: 'script',
            globals: {...globals.browser, ...globals.serviceworker, ...globals.node}},
        settings: {browsers: floor},
        rules: {'compat/compat': 'error'},
    }]});
    const results = await eslint.lintFiles(files.map((file) => path.join(folder, file)));
    return results.flatMap((result) => result.messages.map((message) =>
        `${path.basename(result.filePath)}:${message.line}: ${message.message}`));
}

// The style sheet: a feature some browser of the floor has not, unless the sheet says, where it
// is used, that a fallback stands beside it (/* doiuse-disable FEATURE */). A feature supported
// in part is not counted: the parts used are checked in the three engines.
async function styles(folder, file) {
    const postcss = require('postcss');
    const doiuse = require('doiuse');
    const found = [];
    await postcss([doiuse({browsers: floor, onFeatureUsage: (usage) => {
        if (!/only partially supported/.test(usage.message)) {
            found.push(`${file}:${usage.usage.source?.start?.line}: ${usage.featureData.title}: ${usage.message.replace(/^.*?: /, '')}`);
        }
    }})]).process(fs.readFileSync(path.join(folder, file), 'utf8'), {from: path.join(folder, file)});
    return found;
}

// The WebAssembly: no post-MVP feature the floor lacks. wabt's defaults are the features every
// browser of the floor has but fixed-width SIMD (Safari 16.4): that one turned off.
function webAssembly(folder, file) {
    const result = run('wasm-validate', ['--disable-simd', path.join(folder, file)]);
    assert(!result.error, 'no wasm-validate (Debian package wabt)');
    return result.status === 0 ? [] : [`${file}: ${output(result)}`];
}

// The security policy of PAGE: each directive, and each keyword source, as MDN knows it, at each
// browser of the floor; the policy given in a <meta> element too. A keyword some browser lacks
// is allowed where the page does without what it allows there: 'wasm-unsafe-eval' where the site
// carries the program built as JavaScript (start.js runs it where WebAssembly is refused).
function policy(folder, page) {
    const bcd = require('@mdn/browser-compat-data');
    const csp = bcd.http.headers['Content-Security-Policy'];
    const html = fs.readFileSync(path.join(folder, page), 'utf8');
    const text = html.match(/<meta http-equiv="Content-Security-Policy"\s+content="([^"]*)"/)?.[1];
    assert(text, `${page} has no security policy`);
    const lacking = (compat, what) => {
        const missing = [];
        for (const [name, version] of Object.entries(oldest)) {
            const support = [].concat(compat.__compat.support[mdnNames[name]] ?? [])[0];
            const added = support?.version_added;
            const since = typeof added === 'string' ? Number(added.replace('≤', '')) : NaN;
            if (!(since <= version) || support?.flags || support?.partial_implementation) {
                missing.push(`${name} ${version} (${added ?? 'unknown'})`);
            }
        }
        return missing.length > 0 ? [`${page}: ${what} not known to ${missing.join(', ')}`] : [];
    };
    const found = lacking(csp['meta-element-support'], 'a policy in <meta>');
    const carriesJavaScriptBuild = fs.existsSync(path.join(folder, 'tibranok-js.js'));
    for (const directive of text.split(';').map((part) => part.trim()).filter(Boolean)) {
        const [name, ...sources] = directive.split(/\s+/);
        assert(csp[name], `${page}: no compatibility data for ${name}`);
        found.push(...lacking(csp[name], name));
        for (const source of sources.filter((each) => /^'[a-z-]+'$/.test(each) && !["'self'", "'none'"].includes(each))) {
            const keyword = source.slice(1, -1);
            const compat = csp[name][keyword] ?? csp[keyword];
            assert(compat, `${page}: no compatibility data for ${source} in ${name}`);
            if (keyword === 'wasm-unsafe-eval' && carriesJavaScriptBuild && page === 'index.html') {
                continue;
            }
            found.push(...lacking(compat, `${source} in ${name}`));
        }
    }
    return found;
}

// ---- Planted uses of newer features, each of which its check must refuse.

function plant() {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tibranok-floor-'));
    // A class's static block (Safari 16.4).
    fs.writeFileSync(path.join(folder, 'syntax.js'), "'use strict';\nclass A { static { this.x = 1; } }\n");
    // A compression stream (Safari 16.4, Firefox 113).
    fs.writeFileSync(path.join(folder, 'api.js'), "'use strict';\nconst stream = new CompressionStream('gzip');\n");
    // A subgrid (Safari 16, Chrome 117).
    fs.writeFileSync(path.join(folder, 'style.css'), '.a { display: grid; grid-template-columns: subgrid; }\n');
    // A SIMD constant (Safari 16.4).
    fs.writeFileSync(path.join(folder, 'simd.wat'), '(module (func (export "f") (result v128) (v128.const i32x4 1 2 3 4)))\n');
    const assembled = run('wat2wasm', [path.join(folder, 'simd.wat'), '-o', path.join(folder, 'simd.wasm')]);
    assert.strictEqual(assembled.status, 0, `wat2wasm: ${output(assembled)}`);
    // The site's policy, which allows WebAssembly through 'wasm-unsafe-eval' (Safari 16), with no
    // JavaScript build beside it: the site before it had one.
    fs.writeFileSync(path.join(folder, 'index.html'), '<meta http-equiv="Content-Security-Policy" ' +
        "content=\"default-src 'self'; script-src 'self' 'wasm-unsafe-eval'\">\n");
    return folder;
}

async function main() {
    const [site, out] = process.argv.slice(2).map((argument) => path.resolve(argument));
    fs.mkdirSync(out, {recursive: true});
    log(`  the floor: ${Object.entries(oldest).map(([name, version]) => `${name} ${version}`).join(', ')}`);
    const planted = plant();
    const scriptFiles = ['start.js', 'page.js', 'sw.js', 'tibranok.js', 'tibranok-js.js'];
    const checks = [
        ['the scripts\' syntax and built-ins (es-check)', () => scripts(planted, ['syntax.js']),
            () => scripts(site, scriptFiles)],
        ['the DOM and Web APIs (eslint-plugin-compat)', () => apis(planted, ['api.js']),
            () => apis(site, ['start.js', 'page.js', 'sw.js'])],
        ['the style sheet (doiuse)', () => styles(planted, 'style.css'), () => styles(site, 'page.css')],
        ['the WebAssembly (wasm-validate)', () => webAssembly(planted, 'simd.wasm'),
            () => webAssembly(site, 'tibranok.wasm')],
        ['the security policy (MDN\'s data)', () => policy(planted, 'index.html'),
            async () => [...policy(site, 'index.html'), ...policy(site, 'TIBRANOK.html')
                .filter((problem) => !/'wasm-unsafe-eval'/.test(problem))]],
    ];
    const failures = [];
    for (const [what, onPlanted, onSite] of checks) {
        const refused = await onPlanted();
        assert(refused.length > 0, `${what}: the planted newer feature passed`);
        const problems = await onSite();
        log(`  ${what}: the planted feature refused (${refused[0].slice(0, 160)}); the site: ` +
            (problems.length === 0 ? 'nothing the floor lacks' : problems.join('; ')));
        failures.push(...problems.map((problem) => `${what}: ${problem}`));
    }
    // The one-file page carries the WebAssembly build alone: it runs where 'wasm-unsafe-eval' is known.
    const oneFile = policy(site, 'TIBRANOK.html').filter((problem) => /'wasm-unsafe-eval'/.test(problem));
    log(`  the one-file page: ${oneFile.length === 0 ? 'the same floor' : `not at the floor: ${oneFile.join('; ')}`}`);
    // The documents quote the floor (scripts/docs).
    setFolders(site, out);
    for (const [name, version] of Object.entries(oldest)) {
        figure(`floor.${name}`, version);
    }
    fs.rmSync(planted, {recursive: true, force: true});
    assert.deepStrictEqual(failures, [], 'the site uses what its oldest browsers lack');
}

main().catch((error) => {
    process.stderr.write(`${error.stack || error}\n`);
    process.exit(1);
});
