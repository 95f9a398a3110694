// SPDX-License-Identifier: GPL-3.0-or-later
// The page's part: starts the program with Qt's loader, and says in French what happens when it
// cannot start and when it has ended. A file of its own, so that the page's security policy
// allows no script written into the page.
'use strict';
(async () => {
    const chargement = document.getElementById('chargement');
    const etat = document.getElementById('etat');
    const ecran = document.getElementById('ecran');
    // In the middle of the page, on whole pixels: a window drawn between two would be blurred.
    const centre = () => {
        ecran.style.left = `${Math.max(0, Math.floor((window.innerWidth - ecran.offsetWidth) / 2))}px`;
        ecran.style.top = `${Math.max(0, Math.floor((window.innerHeight - ecran.offsetHeight) / 2))}px`;
    };
    centre();
    window.addEventListener('resize', centre);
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
