// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <string>
#include <string_view>

class QLabel;
class QLineEdit;

namespace ui {

// A label sizes itself to its caption and keeps its left edge.
void SetCaption(QLabel* label, const QString& caption);

// The text of a box as UTF-8, exactly as typed.
std::string TextOf(const QLineEdit* box);

// The engine's and the platform's texts are UTF-8.
QString FromUtf8(std::string_view text);

} // namespace ui
