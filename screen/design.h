// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>
#include <vector>

// The window's design: its 43 controls as they are made, the one place where it is written.
// Each toolkit that draws the window (Qt's widgets, the browser's page) builds it from here.
namespace screen {

enum class Kind { Label, Edit, Button, CheckBox, GroupBox };

// Character heights in pixels: the window's own font, and the two larger ones.
enum class Font { F11 = 11, F13 = 13, F16 = 16 };

struct Control {
    std::string_view name;
    Kind kind = Kind::Label;
    std::string_view parent = {}; // empty: the window
    int left = 0;                 // in the parent's client area
    int top = 0;
    int width = 0;
    int height = 0;
    std::string_view caption = {}; // a label's, button's, check box's or group box's
    Font font = Font::F11;
    bool visible = true; // as the window opens
    int tab = -1;        // the place in the parent's tab order; -1: the control takes no focus
    bool readOnly = false;
    std::string_view hint = {};        // shown as a tooltip
    std::string_view spokenName = {};  // where a screen reader is not to read the caption
    std::string_view description = {}; // what the control stands for, said after its name
};

// In the order the controls are made, which is also the order they are drawn in (the
// calculators' frames first, so that the boxes placed over them stay on top) and the order a
// screen reader meets them in.
extern const std::array<Control, 43> design;

// The control of that name; there is always one.
const Control& ControlNamed(std::string_view name);

// The controls that take the focus, in the order Tab goes through them: the window's by their
// places in its order, a group box standing for its own controls in theirs.
std::vector<const Control*> TabChain();

// The window's client area as designed, and its outer frame on the screen.
struct Rect {
    int left;
    int top;
    int width;
    int height;
};
constexpr Rect windowFrame{243, 173, 591, 375};

// Where the answer boxes stand: numerators at 104, and a whole number alone at 120, between
// the numerator and denominator rows.
constexpr int numeratorTop = 104;
constexpr int wholeNumberTop = 120;

} // namespace screen
