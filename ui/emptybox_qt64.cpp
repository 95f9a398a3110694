// SPDX-License-Identifier: GPL-3.0-or-later
#include "emptybox.h"

#include <QAccessible>
#include <QLineEdit>

namespace ui {

namespace {

// While the program empties a box, the text and caret reports of that box are dropped; every
// other report goes on to wherever it went before.
const QObject* boxBeingEmptied = nullptr;
QAccessible::UpdateHandler handlerOutsideEmptying = nullptr;

void DropReportsOfTheBoxBeingEmptied(QAccessibleEvent* event) {
    switch (event->type()) {
    case QAccessible::TextCaretMoved:
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextSelectionChanged:
        if (event->object() == boxBeingEmptied) {
            return;
        }
        break;
    default:
        break;
    }
    // updateAccessibility hands the event to whichever handler is installed: ours stands aside
    // while it passes the event on, or the event would come straight back here. A null handler
    // is Qt's own delivery to the platform.
    QAccessible::installUpdateHandler(handlerOutsideEmptying);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(DropReportsOfTheBoxBeingEmptied);
}

} // namespace

void EmptyBox(QLineEdit* box) {
    if (box->text().isEmpty()) {
        return;
    }
    boxBeingEmptied = box;
    handlerOutsideEmptying = QAccessible::installUpdateHandler(DropReportsOfTheBoxBeingEmptied);
    box->clear();
    QAccessible::installUpdateHandler(handlerOutsideEmptying);
    boxBeingEmptied = nullptr;
}

} // namespace ui
