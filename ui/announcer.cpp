// SPDX-License-Identifier: GPL-3.0-or-later
#include "announcer.h"

namespace ui {

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("announcer"));
    setGeometry(0, 0, 0, 0);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void Announcer::Announce(const QString& text) {
    // The name is set while the widget is hidden, so it is in place when show() presents it;
    // show() on a visible widget would do nothing.
    hide();
    setAccessibleName(text);
    show();
}

} // namespace ui
