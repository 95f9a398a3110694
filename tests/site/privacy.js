// SPDX-License-Identifier: GPL-3.0-or-later
// What the page asks for and keeps.
'use strict';
const assert = require('assert');
const fs = require('fs');
const {folders, log} = require('./lib');

// Every request the page makes and every breach of its security policy, recorded from the start.
async function recordRequests(page) {
    const requests = [];
    page.on('request', (request) => requests.push(request.url()));
    await page.addInitScript(() => {
        window.tibranokViolations = [];
        document.addEventListener('securitypolicyviolation',
            (event) => window.tibranokViolations.push(`${event.violatedDirective} ${event.blockedURI}`));
    });
    return requests;
}

// The page requested its own files and nothing else (as the page saw its requests, and as the
// server logged them, the service worker's among them), broke no rule of its security policy,
// and kept nothing but its own files for offline use: no cookie, no other storage of any kind.
async function privacy(page, server, requests) {
    const files = new Set(fs.readdirSync(folders.site, {recursive: true}).map((name) => `/${name}`));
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

module.exports = {recordRequests, privacy};
