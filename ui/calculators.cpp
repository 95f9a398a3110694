// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculators.h"

#include "jouer.h"

namespace ui {

// Constant tables tie each calculator's two operand boxes, result box and button to members of
// TFm, so code holding a window can reach them.
const Calculator multiplication{
    .first = {&TFm::Edit9, "Edit9"},
    .second = {&TFm::Edit10, "Edit10"},
    .result = {&TFm::Edit11, "Edit11"},
    .button = {&TFm::Button3, "Button3"},
};

const Calculator division{
    .first = {&TFm::Edit12, "Edit12"},
    .second = {&TFm::Edit13, "Edit13"},
    .result = {&TFm::Edit14, "Edit14"},
    .button = {&TFm::Button4, "Button4"},
};

} // namespace ui
