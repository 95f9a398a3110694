// SPDX-License-Identifier: GPL-3.0-or-later
// The multiplication and division calculators; they never touch the exercise.
#include "calculators.h"

#include "jouer.h"
#include "screenreader.h"
#include "text.h"

#include "platform/convert.h"
#include "platform/fpu.h"

#include <QLineEdit>

namespace ui {

namespace {

std::string Product(std::int32_t a, std::int32_t b, platform::NumberFormat) {
    // Formed in 64 bits, the product of two 32-bit operands is always exact.
    return platform::IntToStr(std::int64_t{a} * b);
}

std::string Quotient(std::int32_t a, std::int32_t b, platform::NumberFormat format) {
    return platform::FloatToStr(platform::FloatDivide(a, b), format);
}

// A result longer than its box shows from its first digit.
void ShowResult(QLineEdit* box, const std::string& text) {
    box->setText(FromUtf8(text));
    box->setCursorPosition(0);
}

} // namespace

const Calculator multiplication{
    .first = {&TFm::Edit9, "Edit9"},
    .second = {&TFm::Edit10, "Edit10"},
    .result = {&TFm::Edit11, "Edit11"},
    .button = {&TFm::Button3, "Button3"},
    .announcement = "le produit est %1",
    .operation = Product,
};

const Calculator division{
    .first = {&TFm::Edit12, "Edit12"},
    .second = {&TFm::Edit13, "Edit13"},
    .result = {&TFm::Edit14, "Edit14"},
    .button = {&TFm::Button4, "Button4"},
    .announcement = "le quotient est %1",
    .operation = Quotient,
};

void TFm::Calculate(const Calculator& calculator) {
    const QLineEdit* first = this->*calculator.first.control;
    const QLineEdit* second = this->*calculator.second.control;
    QLineEdit* result = this->*calculator.result.control;
    if (first->text().isEmpty() || second->text().isEmpty()) {
        result->clear();
        return;
    }
    const std::int32_t a = platform::StrToInt(TextOf(first));
    const std::int32_t b = platform::StrToInt(TextOf(second));
    ShowResult(result, calculator.operation(a, b, format_));
    // The focus stays on "Exécuter", so a screen reader is told the result.
    announcer_->Announce(QString::fromUtf8(calculator.announcement).arg(result->text()));
}

void TFm::Button3Click() {
    Calculate(multiplication);
}

void TFm::Button4Click() {
    Calculate(division);
}

} // namespace ui
