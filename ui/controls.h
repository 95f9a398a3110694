// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <string>
#include <string_view>

class QLabel;
class QLineEdit;

namespace ui {

// Where the answer boxes stand: numerators at 104, and a whole number alone at 120, between the
// numerator and denominator rows.
constexpr int numeratorTop = 104;
constexpr int wholeNumberTop = 120;

// A label sizes itself to its caption and keeps its left edge.
void SetCaption(QLabel* label, const QString& caption);

// The text of a box as UTF-8, exactly as typed.
std::string TextOf(const QLineEdit* box);

QString FromUtf8(std::string_view text);

} // namespace ui
