// SPDX-License-Identifier: GPL-3.0-or-later
// The window's calculators. Each is one record: the window builds, names, describes and
// connects its controls from it, its button's handler computes from it, and the tests take
// their rows from it. Every calculator has the same shape inside its frame: the first operand,
// its sign, the second operand, "=", the result box and "Exécuter"; its boxes are the window's
// children, drawn over the frame, its labels and button the frame's.
#pragma once

#include "platform/numberformat.h"

#include <array>
#include <cstdint>
#include <string>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class TFm;

// A control of the window, as the window's member that holds it.
template <class Control> using WindowMember = Control* TFm::*;

struct Calculator {
    // Each control is the window's member of that name (its object name too).
    template <class Control> struct Part {
        WindowMember<Control> control;
        const char* name;
    };

    // The frame, at this left edge of the calculators' row, with its title.
    Part<QGroupBox> group;
    int left;
    const char* title;
    // The operation's sign, at this left edge and width inside the frame, and its description.
    Part<QLabel> sign;
    int signLeft;
    int signWidth;
    const char* signCaption;
    const char* signDescription;
    Part<QLabel> equals;
    // The boxes with the names a screen reader gives them.
    Part<QLineEdit> first;
    const char* firstName;
    Part<QLineEdit> second;
    const char* secondName;
    Part<QLineEdit> result;
    const char* resultName;
    Part<QPushButton> button;
    const char* buttonDescription;
    // What a screen reader is told of a result, %1 standing for it.
    const char* announcement;
    // The result's text from the two operands; raises the platform's errors.
    std::string (*operation)(std::int32_t first, std::int32_t second,
                             platform::NumberFormat format);
};

extern const Calculator multiplication;
extern const Calculator division;
// In the window's order, left to right, which is also their order for Tab.
inline const std::array calculators{&multiplication, &division};

} // namespace ui
