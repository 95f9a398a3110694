// SPDX-License-Identifier: GPL-3.0-or-later
// The window's calculators. Each is one record: the window connects its button from it, its
// button's handler computes from it, and the tests take their rows from it.
#pragma once

#include "platform/numberformat.h"

#include <array>
#include <cstdint>
#include <string>

class QLineEdit;
class QPushButton;

namespace ui {

class TFm;

// A control of the window, as the window's member that holds it.
template <class Control> using WindowMember = Control* TFm::*;

struct Calculator {
    // Each control is the window's member of that name (its object name too); where it stands
    // and what it says are the window's design (screen/design.h).
    template <class Control> struct Part {
        WindowMember<Control> control;
        const char* name;
    };

    Part<QLineEdit> first;
    Part<QLineEdit> second;
    Part<QLineEdit> result;
    Part<QPushButton> button;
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
