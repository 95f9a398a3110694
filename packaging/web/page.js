// SPDX-License-Identifier: GPL-3.0-or-later
// The page's part: starts the program with Qt's loader, and says in French what happens when it
// cannot start and when it has ended. A file of its own, so that the page's security policy
// allows no script written into the page.
'use strict';
(async () => {
    const chargement = document.getElementById('chargement');
    const etat = document.getElementById('etat');
    const ecran = document.getElementById('ecran');
    if (typeof WebAssembly !== 'object') {
        etat.textContent = 'Ce navigateur ne sait pas exécuter TIBRANOK (WebAssembly manque).';
        return;
    }
    try {
        await qtLoad({
            qt: {
                entryFunction: window.tibranok_entry,
                containerElements: [ecran],
                onLoaded: () => {
                    chargement.hidden = true;
                },
                onExit: (fin) => {
                    etat.textContent = fin.crashed
                        ? 'TIBRANOK s’est arrêté sur une erreur. Rechargez la page pour recommencer.'
                        : 'TIBRANOK est terminé. Rechargez la page pour recommencer.';
                    chargement.hidden = false;
                    ecran.hidden = true;
                },
            },
        });
    } catch (erreur) {
        etat.textContent = 'TIBRANOK n’a pas pu démarrer. Rechargez la page pour réessayer.';
        console.error(erreur);
    }
})();
