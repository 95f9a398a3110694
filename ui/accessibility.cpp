// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader says of each control, in French, as the design has it: labels and buttons
// are read by their visible text, the fraction bars by what they are, and the descriptions say
// what the controls stand for. The names and descriptions that follow the stage are the exercise
// screen's.
#include "jouer.h"
#include "text.h"

#include "screen/design.h"

namespace ui {

void TFm::DescribeControls() {
    for (const screen::Control& design : screen::design) {
        QWidget* const control = Control(design.name);
        if (!design.spokenName.empty()) {
            control->setAccessibleName(FromUtf8(design.spokenName));
        }
        if (!design.description.empty()) {
            control->setAccessibleDescription(FromUtf8(design.description));
        }
    }
}

} // namespace ui
