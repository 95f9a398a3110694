// SPDX-License-Identifier: GPL-3.0-or-later
// How a box waits in the browser. Qt's exec() waits there by suspending the program's stack
// (Asyncify), and a closed box's stack is resumed only from a zero timeout after the close
// (Qt 6.8's event dispatcher, working around emscripten issue 10515). Qt for WebAssembly hands
// every input event to the widgets at once, from the browser's own event, so a press that comes
// before that timeout ran its handler while the closed box's handler was still suspended: a box
// it opened suspended the stack a second time, which Asyncify cannot nest, the first box's
// handler was never resumed and the new box never closed. On the desktop such a press waits in
// the window system's queue until the handler that opened the box has run to its end. So it
// does here: from the moment the box has finished (hidden, the window it came from active again
// and holding the keyboard's focus) until its wait returns, Qt queues input instead of
// delivering it, and delivers it in order once the handler has returned to the browser (or, if
// the handler opens another box first, in that box's wait, which keeps the window out of reach
// as on the desktop).
#include "app/boxwait.h"

#include <QDialog>

#include <qpa/qwindowsysteminterface.h>

namespace app {

void WaitForBox(QDialog& box) {
    // Not when the box is hidden: the window it came from is made active after that, and the
    // keyboard's focus goes back into the page with it; a key pressed before that would fall on
    // nothing.
    QObject::connect(&box, &QDialog::finished, &box,
                     [] { QWindowSystemInterface::setSynchronousWindowSystemEvents(false); });
    box.exec();
    // Qt for WebAssembly's own setting (its compositor's): what is queued is delivered from the
    // event dispatcher's next round, which the queueing asked for.
    QWindowSystemInterface::setSynchronousWindowSystemEvents(true);
}

} // namespace app
