// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace ui {

// Says a short text to a screen reader at once, wherever the focus is. It takes no room, no
// focus and no click, and paints nothing.
//
// Work around Qt 6.4 having no announcement to send (QAccessibleAnnouncementEvent comes with Qt
// 6.8), and a change of name or description reaching the reader as an object, not a text: the
// announcer is a notification, which a reader speaks as it is shown, and it is shown again for
// each text.
class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);
    void Announce(const QString& text);
};

} // namespace ui
