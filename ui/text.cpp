// SPDX-License-Identifier: GPL-3.0-or-later
#include "text.h"

#include <QLabel>
#include <QLineEdit>

namespace ui {

void SetCaption(QLabel* label, const QString& caption) {
    label->setText(caption);
    label->adjustSize();
}

std::string TextOf(const QLineEdit* box) {
    return box->text().toStdString();
}

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace ui
