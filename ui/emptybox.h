// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLineEdit;

namespace ui {

// Empties a box the program itself empties, without telling assistive technologies that its
// caret moved back to the start. What the learner types is reported as ever.
//
// Work around Qt 6.4 reporting the caret move of a box that is emptied before the focus that
// follows it: Orca 43 takes the caret move in the box about to get the focus for the focus
// itself, silently, and then ignores the real focus as already there, so that the exercise
// drawn by "Nouveau calcul" would never be spoken (emptybox_qt64.cpp). From Qt 6.8 on, with
// Orca 48, a box is emptied as Qt empties it (emptybox_qt68.cpp).
void EmptyBox(QLineEdit* box);

} // namespace ui
