// SPDX-License-Identifier: GPL-3.0-or-later
// A box the program empties, from Qt 6.8 on.
#include "emptybox.h"

#include <QLineEdit>

namespace ui {

// Orca 48 reads the focus that follows a box the program empties, whatever Qt reports of the
// box's caret.
void EmptyBox(QLineEdit* box) {
    box->clear();
}

} // namespace ui
