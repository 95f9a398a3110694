// SPDX-License-Identifier: GPL-3.0-or-later
// Screen readers from Qt 6.8 on, as Debian 13 has it with Orca 48.
#include "screenreader.h"

#include <QAccessible>
#include <QAccessibleAnnouncementEvent>
#include <QPushButton>

namespace ui {

// An announcement, which Qt hands to the platform's own: AT-SPI's announcement, which Orca reads
// from 45.2 on, and UI Automation's notification event on Windows.
Announcer::Announcer(QWidget* window) : QWidget(window) {
    KeepOutOfTheWay();
}

void Announcer::Announce(const QString& text) {
    // Made by the window, which a reader knows as the program's, rather than by the announcer,
    // which is never shown.
    QAccessibleAnnouncementEvent announcement(parentWidget(), text);
    QAccessible::updateAccessibility(&announcement);
}

// A button's own policy: a click gives it the focus, and "Nouveau calcul" gives it to Edit1,
// which Orca 48 reads with the new exercise, from Edit1 as from any other control (it speaks a
// change of the focused box's description).
void SetNewExerciseFocusPolicy(QPushButton* button) {
    button->setFocusPolicy(Qt::StrongFocus);
}

// Orca 48 keeps each object's description, as it last spoke it, for up to two seconds: a control
// that takes the focus within them with a new description is read with the old one, and the
// change itself, already known from the focus, is not said either (a new exercise drawn by a
// click soon after the first box was read). The control's accessible object is made anew: the
// new one, under another path, has no description kept.
void MakeAnewForReaders(QWidget* control) {
    if (QAccessibleInterface* const old = QAccessible::queryAccessibleInterface(control)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
    }
}

} // namespace ui
