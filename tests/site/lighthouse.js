// SPDX-License-Identifier: GPL-3.0-or-later
// The site as Lighthouse judges it, served by nginx, in the Chromium on PATH: three runs of its
// mobile profile (a mid-range phone on a slow 4G network, simulated), each with the largest
// contentful paint at 1.5 s at the most and performance at 98 or more, and a run of its desktop
// profile; accessibility and best practices at 100 in each. The reports are left in the output
// folder.
//   node tests/site/lighthouse.js SITE OUTPUT
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const url = require('url');
const {figure, folders, setFolders, log, startNginx, chromiumPath} = require('./lib');

const mobileRuns = 3;
// The largest contentful paint a mobile run may take. Lighthouse simulates it from what it saw,
// and one build of the site gives 1.05 s in one run and 1.20 s in the next: the documents quote
// this limit, and the runs' own figures are in the log.
const lcpLimitMs = 1500;

// FILE of the package NAME, found where require() finds packages (NODE_PATH among them, which
// import() does not read), imported as the ES module it is.
async function importFrom(name, file) {
    const folder = path.dirname(require.resolve(`${name}/package.json`));
    return import(url.pathToFileURL(path.join(folder, file)).href);
}

async function main() {
    setFolders(process.argv[2], process.argv[3]);
    fs.rmSync(folders.output, {recursive: true, force: true});
    fs.mkdirSync(folders.output, {recursive: true});
    const {default: lighthouse} = await importFrom('lighthouse', 'core/index.js');
    const {default: desktopConfig} = await importFrom('lighthouse', 'core/config/desktop-config.js');
    const launcher = JSON.parse(fs.readFileSync(require.resolve('chrome-launcher/package.json'), 'utf8'));
    const chromeLauncher = await importFrom('chrome-launcher', launcher.main ?? 'dist/index.js');
    figure('lighthouse.mobile.lcp-limit-s', lcpLimitMs / 1000);
    const server = await startNginx();
    const failures = [];
    try {
        const runs = [...Array(mobileRuns).keys()].map((run) => ({name: `mobile-${run + 1}`, config: undefined}))
            .concat([{name: 'desktop', config: desktopConfig}]);
        for (const run of runs) {
            // A browser of its own for each run, nothing kept from the last.
            const chrome = await chromeLauncher.launch({chromePath: chromiumPath(),
                chromeFlags: ['--headless=new', '--no-sandbox', '--disable-gpu', '--lang=fr-FR', '--no-first-run']});
            try {
                const result = await lighthouse(server.url, {port: chrome.port, output: 'json', logLevel: 'error',
                    onlyCategories: ['performance', 'accessibility', 'best-practices']}, run.config);
                fs.writeFileSync(path.join(folders.output, `${run.name}.json`), result.report);
                const {categories, audits} = result.lhr;
                const score = (name) => Math.round(categories[name].score * 100);
                const lcp = audits['largest-contentful-paint'].numericValue;
                const failed = (name) => Object.values(audits).filter((audit) =>
                    categories[name].auditRefs.some((ref) => ref.id === audit.id && ref.weight > 0) &&
                    audit.score !== null && audit.score < 1).map((audit) => audit.id);
                log(`  Lighthouse ${run.name}: performance ${score('performance')}, accessibility ` +
                    `${score('accessibility')}, best practices ${score('best-practices')}; largest contentful ` +
                    `paint ${(lcp / 1000).toFixed(2)} s, first contentful paint ` +
                    `${(audits['first-contentful-paint'].numericValue / 1000).toFixed(2)} s, total blocking time ` +
                    `${Math.round(audits['total-blocking-time'].numericValue)} ms, cumulative layout shift ` +
                    `${audits['cumulative-layout-shift'].numericValue.toFixed(3)}` +
                    (failed('accessibility').length + failed('best-practices').length
                        ? `; below 1: ${[...failed('accessibility'), ...failed('best-practices')].join(', ')}` : ''));
                const profile = run.name.replace(/-.*/, '');
                for (const category of ['performance', 'accessibility', 'best-practices']) {
                    figure(`lighthouse.${profile}.${category}`, score(category), {over: 'min'});
                }
                if (score('accessibility') < 100 || score('best-practices') < 100) {
                    failures.push(`${run.name}: accessibility ${score('accessibility')}, best practices ${score('best-practices')}`);
                }
                if (run.name.startsWith('mobile') && (score('performance') < 98 || lcp > lcpLimitMs)) {
                    failures.push(`${run.name}: performance ${score('performance')}, largest contentful paint ${Math.round(lcp)} ms`);
                }
            } finally {
                await chrome.kill();
            }
        }
    } finally {
        server.nginx.kill();
    }
    assert.deepStrictEqual(failures, [], `Lighthouse: ${failures.join('; ')}`);
}

main().catch((error) => {
    process.stderr.write(`${error.stack || error}\n`);
    process.exit(1);
});
