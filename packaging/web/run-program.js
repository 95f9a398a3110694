// SPDX-License-Identifier: GPL-3.0-or-later
// Runs one program of the browser build in node (web-run) and exits with its code.
'use strict';
const path = require('path');

const program = path.resolve(process.argv[2]);
const args = process.argv.slice(3);

// Emscripten's module factory, as the program's JavaScript exports it.
function factoryOf(script) {
    const exported = require(script);
    if (typeof exported === 'function') {
        return exported;
    }
    throw new Error(`${script} exports no module factory`);
}

// The program as node runs it: Qt's build leaves main() to be called once the module is ready.
// Qt's locale asks the browser for the user's languages, which node (before version 21) does
// not answer: it is told the language a French learner's browser gives.
async function inNode() {
    if (typeof globalThis.navigator === 'undefined') {
        globalThis.navigator = {language: 'fr-FR', languages: ['fr-FR']};
    } else if (!globalThis.navigator.languages) {
        Object.defineProperty(globalThis.navigator, 'languages', {value: ['fr-FR']});
    }
    const createModule = factoryOf(program);
    const instance = await createModule({
        noInitialRun: true,
        print: (text) => process.stdout.write(text + '\n'),
        printErr: (text) => process.stderr.write(text + '\n'),
    });
    process.exitCode = instance.callMain(args);
}

inNode().catch((error) => {
    process.stderr.write(`${error.stack || error}\n`);
    process.exit(1);
});
