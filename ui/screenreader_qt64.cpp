// SPDX-License-Identifier: GPL-3.0-or-later
// Screen readers on Qt 6.4, as Debian 12 has it with Orca 43.
#include "screenreader.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPushButton>

namespace ui {

namespace {

QAccessibleInterface* NotificationInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(Announcer::staticMetaObject.className())) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    }
    return nullptr;
}

} // namespace

// Work around Qt 6.4 having no announcement to send (QAccessibleAnnouncementEvent comes with Qt
// 6.8), and a change of name or description reaching Orca 43 as an object, not a text: the
// announcer is a notification, which a reader speaks as it is shown, and it is shown again for
// each text.
Announcer::Announcer(QWidget* window) : QWidget(window) {
    // Installed once, beside the program's other interfaces.
    static const bool installed = (QAccessible::installFactory(NotificationInterface), true);
    (void)installed;
    KeepOutOfTheWay();
}

void Announcer::Announce(const QString& text) {
    hide();
    setAccessibleName(text);
    show();
}

// A click leaves the focus where it is, for "Nouveau calcul" moves it to Edit1 at once: taken by
// the button and given back to the box within a moment, the focus would not be seen to move by
// Orca 43, which would then not read the new exercise. From Edit1 the focus stays, and the
// exercise is announced instead.
void SetNewExerciseFocusPolicy(QPushButton* button) {
    button->setFocusPolicy(Qt::TabFocus);
}

// Orca 43 reads a control's description afresh as it takes the focus.
void MakeAnewForReaders(QWidget* /*control*/) {}

} // namespace ui
