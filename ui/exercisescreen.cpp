// SPDX-License-Identifier: GPL-3.0-or-later
// The window's events handed to the exercise screen, and what it says done to the controls.
#include "emptybox.h"
#include "jouer.h"
#include "messageboxes.h"
#include "screenreader.h"
#include "text.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <string_view>
#include <vector>

namespace ui {

// Clicks go to the exercise screen, and the reaction it returns is carried out on the window's
// controls. A reaction's changes are applied one by one in their order, then its message box is
// shown, then its follow-up reaction, if there is one, goes through the same path. Changing a
// box's text or the focus can call back into the exercise screen through the window's signals
// before the change returns.
void TFm::Button1Click() {
    Apply(screen_.NewExerciseClicked());
}

void TFm::Button2Click() {
    Apply(screen_.QuitClicked());
}

void TFm::moreClick() {
    Apply(screen_.StepToggled(more->isChecked()));
}

void TFm::validClick() {
    Apply(screen_.ValidClicked());
}

void TFm::Button3Click() {
    Apply(screen_.ExecuteClicked(screen::Calculator::Multiplication));
}

void TFm::Button4Click() {
    Apply(screen_.ExecuteClicked(screen::Calculator::Division));
}

void TFm::ShowExercise() {
    Apply(screen_.ShowExercise());
}

// Finds a control by its design name; an empty name means the window itself, which is how a
// control without a parent group gets its parent. The index is shared: controls_[i] is made from
// screen::design[i], so the two must stay in step.
QWidget* TFm::Control(std::string_view name) {
    if (name.empty()) {
        return this;
    }
    for (std::size_t i = 0; i < screen::design.size(); ++i) {
        if (screen::design[i].name == name) {
            return controls_[i];
        }
    }
    return nullptr;
}

void TFm::Apply(const screen::Reaction& reaction) {
    // The controls the reaction gives the focus to.
    std::vector<std::string_view> takingFocus;
    // Collected before anything is applied, because a Describe precedes the Focus of the same
    // control and has to know that it is coming.
    for (const screen::Change& change : reaction.changes) {
        if (change.type == screen::Change::Type::Focus) {
            takingFocus.push_back(change.control);
        }
    }
    for (const screen::Change& change : reaction.changes) {
        Apply(change, takingFocus);
    }
    if (!reaction.box) {
        return;
    }
    const QString text = FromUtf8(reaction.box->text);
    if (reaction.box->kind == screen::Box::Kind::Error) {
        boxes_.ShowError(text);
    } else {
        boxes_.ShowMessage(text);
    }
    // The follow-up is run only for a reaction with a box, and only once the call showing that box
    // has returned.
    if (reaction.then) {
        Apply(reaction.then());
    }
}

void TFm::Apply(const screen::Change& change, const std::vector<std::string_view>& takingFocus) {
    using Type = screen::Change::Type;
    QWidget* const control = Control(change.control);
    const QString text = FromUtf8(change.text);
    switch (change.type) {
    case Type::Show:
    case Type::Hide:
        control->setVisible(change.type == Type::Show);
        break;
    case Type::Caption:
        SetCaption(qobject_cast<QLabel*>(control), text);
        break;
    case Type::Empty:
        EmptyBox(qobject_cast<QLineEdit*>(control));
        break;
    case Type::Text: {
        auto* const box = qobject_cast<QLineEdit*>(control);
        if (text.isEmpty()) {
            box->clear();
        } else {
            // A result longer than its box shows from its first digit.
            box->setText(text);
            box->setCursorPosition(0);
        }
        break;
    }
    case Type::Top:
        control->move(control->x(), change.number);
        break;
    case Type::Check:
        // setChecked emits toggled at once when the state changes; the flag keeps that from
        // reaching moreClick, which would report the tick to the exercise screen as the learner's.
        ticking_ = true;
        qobject_cast<QCheckBox*>(control)->setChecked(change.number != 0);
        ticking_ = false;
        break;
    case Type::Focus:
        control->setFocus();
        break;
    case Type::Name:
        control->setAccessibleName(text);
        break;
    case Type::Describe:
        // A control whose description changes as it takes the focus is read anew (the
        // description set, then the focus given, as the reaction has them).
        if (control->accessibleDescription() != text &&
            std::find(takingFocus.begin(), takingFocus.end(), change.control) !=
                takingFocus.end()) {
            MakeAnewForReaders(control);
        }
        control->setAccessibleDescription(text);
        break;
    case Type::Announce:
        announcer_->Announce(text);
        break;
    case Type::Close:
        close();
        break;
    }
}

} // namespace ui
