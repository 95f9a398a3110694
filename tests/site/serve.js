// SPDX-License-Identifier: GPL-3.0-or-later
// Serves the site with nginx as the checks do (lib.js), for a check in another language: prints
// the address once nginx answers, and stops nginx when it is itself stopped.
//   node tests/site/serve.js SITE FOLDER
'use strict';
const {setFolders, startNginx} = require('./lib');

(async () => {
    setFolders(process.argv[2], process.argv[3]);
    const server = await startNginx();
    const stop = () => {
        server.nginx.kill();
        process.exit(0);
    };
    process.on('SIGTERM', stop);
    process.on('SIGINT', stop);
    server.nginx.on('exit', () => process.exit(1));
    process.stdout.write(`${server.url}\n`);
})().catch((error) => {
    process.stderr.write(`${error.stack || error}\n`);
    process.exit(1);
});
