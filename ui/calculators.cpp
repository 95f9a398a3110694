// SPDX-License-Identifier: GPL-3.0-or-later
// The multiplication and division calculators; they never touch the exercise.
#include "jouer.h"
#include "screenreader.h"
#include "text.h"

#include "platform/convert.h"
#include "platform/fpu.h"

#include <QLineEdit>

namespace ui {

namespace {

// A result longer than its box shows from its first digit.
void ShowResult(QLineEdit* box, const std::string& text) {
    box->setText(FromUtf8(text));
    box->setCursorPosition(0);
}

} // namespace

void TFm::Button3Click() {
    if (Edit9->text().isEmpty() || Edit10->text().isEmpty()) {
        Edit11->clear();
        return;
    }
    const std::int32_t a = platform::StrToInt(TextOf(Edit9));
    const std::int32_t b = platform::StrToInt(TextOf(Edit10));
    // Formed in 64 bits, the product of two 32-bit operands is always exact.
    ShowResult(Edit11, platform::IntToStr(std::int64_t{a} * b));
    // The focus stays on "Exécuter", so a screen reader is told the result.
    announcer_->Announce(QStringLiteral("le produit est %1").arg(Edit11->text()));
}

void TFm::Button4Click() {
    if (Edit12->text().isEmpty() || Edit13->text().isEmpty()) {
        Edit14->clear();
        return;
    }
    const std::int32_t a = platform::StrToInt(TextOf(Edit12));
    const std::int32_t b = platform::StrToInt(TextOf(Edit13));
    const long double quotient = platform::FloatDivide(a, b);
    ShowResult(Edit14, platform::FloatToStr(quotient, format_));
    announcer_->Announce(QStringLiteral("le quotient est %1").arg(Edit14->text()));
}

} // namespace ui
