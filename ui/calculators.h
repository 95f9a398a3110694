// SPDX-License-Identifier: GPL-3.0-or-later
// The window's calculators, as the window's members: the tests take their rows from them. What
// they compute and show is the exercise screen's (screen/exercisescreen.h).
#pragma once

#include <array>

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
};

extern const Calculator multiplication;
extern const Calculator division;
// In the window's order, left to right, which is also their order for Tab.
inline const std::array calculators{&multiplication, &division};

} // namespace ui
