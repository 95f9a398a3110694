// SPDX-License-Identifier: GPL-3.0-or-later
#include "text.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>

namespace ui {

void SetCaption(QLabel* label, const QString& caption) {
    const bool wasEmpty = label->text().isEmpty();
    label->setText(caption);
    label->adjustSize();
    // A label that shows nothing is not presented to a reader: tell it when that changes.
    if (wasEmpty != caption.isEmpty()) {
        QAccessible::State changed;
        changed.invisible = true;
        QAccessibleStateChangeEvent event(label, changed);
        QAccessible::updateAccessibility(&event);
    }
}

std::string TextOf(const QLineEdit* box) {
    return box->text().toStdString();
}

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace ui
