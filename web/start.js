// SPDX-License-Identifier: GPL-3.0-or-later
// The page's first script, as small as it can be, so that nothing of the program's comes before
// the window is first drawn: once it has been, the program's loader and the page's part
// (page.js) are fetched side by side and run in that order.
'use strict';
// The page's address names a place in it (#tibranok): a screen reader does not read aloud a page
// opened at a place of it (Orca reads an unfocused page whole once it has loaded, moving the
// focus through its controls as it reads), and page.js gives the focus to "Nouveau calcul" as
// the program starts. The place is no element's, so the browser moves the focus nowhere.
if (!location.hash) {
    history.replaceState(history.state, '', '#tibranok');
}
requestAnimationFrame(() => window.setTimeout(() => {
    for (const file of ['tibranok.js', 'page.js']) {
        const script = document.createElement('script');
        script.src = file;
        script.async = false; // in order, whichever arrives first
        document.head.append(script);
    }
}, 0));
