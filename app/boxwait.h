// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QDialog;

namespace app {

// Shows BOX modal and returns once the learner has closed it, the handler that opened it
// waiting meanwhile. On the desktop the box waits in a nested event loop (boxwait.cpp); the
// browser's program has its own way (web/boxwait.cpp).
void WaitForBox(QDialog& box);

} // namespace app
