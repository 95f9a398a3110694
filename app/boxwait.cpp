// SPDX-License-Identifier: GPL-3.0-or-later
#include "boxwait.h"

#include <QDialog>

namespace app {

void WaitForBox(QDialog& box) {
    box.exec();
}

} // namespace app
