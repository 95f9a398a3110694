// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QDialog;

namespace app {

// Shows BOX modal and returns once the learner has closed it, the handler that opened it
// waiting meanwhile in a nested event loop (boxwait.cpp).
void WaitForBox(QDialog& box);

} // namespace app
