// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLineEdit;

namespace ui {

// Installs, once for the program, the accessible interfaces of our own: the window as a window,
// the boxes with their text in one run of attributes and in the window's language, and the
// announcer as a notification. Everything else keeps Qt's.
void InstallAccessibleInterfaces();

// Empties a box the program itself empties, without telling assistive technologies that its
// caret moved back to the start. Orca takes a caret move in the box that is about to get the
// focus for the focus itself, silently, and then ignores the real focus as already there: the
// exercise drawn by "Nouveau calcul" would never be spoken. What the learner types is reported
// as ever.
void EmptyBox(QLineEdit* box);

// Says a short text to a screen reader at once, wherever the focus is: a notification, shown
// and shown again for each text. It takes no room, no focus and no click, and paints nothing.
class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);
    void Announce(const QString& text);
};

} // namespace ui
