// SPDX-License-Identifier: GPL-3.0-or-later
// Offline use: the site kept by its service worker and played with no network, and a new
// version of the site replacing the old one whole.
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const {folders, log, startNginx, desktopContext, firstPaint, programStarted, keptForOffline} = require('./lib');

// The page reloaded with the network cut off, once the service worker keeps the whole site.
async function reloadOffline(context, page, drill) {
    await keptForOffline(page);
    await context.setOffline(true);
    await page.reload();
    await drill.window();
    await firstPaint(page);
    await programStarted(page);
}

// Offline use and a new version: version N served and kept by the service worker, then N+1 put
// on the server in its place (another version line, a mark in its page). The page of N, opened
// again, is served by N while N+1 installs; once it is closed, the next start is N+1's, whole:
// its page, its cache alone, also with no network.
async function versionChange(browser) {
    const served = path.join(folders.output, 'served');
    const next = path.join(folders.output, 'site-next');
    fs.cpSync(folders.site, next, {recursive: true});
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
    serve(folders.site);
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

module.exports = {reloadOffline, versionChange};
