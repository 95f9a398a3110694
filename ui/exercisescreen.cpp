// SPDX-License-Identifier: GPL-3.0-or-later
// The drill itself: "Nouveau calcul", the intermediate step and "Valider".
#include "emptybox.h"
#include "jouer.h"
#include "messageboxes.h"
#include "screenreader.h"
#include "text.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ui {

namespace {

void MoveToTop(QWidget* control, int top) {
    control->move(control->x(), top);
}

void SetVisible(std::initializer_list<QWidget*> controls, bool visible) {
    for (QWidget* control : controls) {
        control->setVisible(visible);
    }
}

} // namespace

void TFm::UpdateScreen() {
    const bool drawn = engine::StageOf(state_) != engine::Stage::NoExercise;
    const bool step = more->isChecked();
    const bool whole = engine::ResultIsWhole(state_);
    const bool besideAnswer = revealed_ == Revealed::BesideAnswer;
    const bool afterStep = revealed_ == Revealed::AfterStep;
    const QString sign = state_.addition ? QStringLiteral("+") : QStringLiteral("-");

    // The exercise row and the first answer. The number labels are always there, empty until
    // an exercise is drawn.
    SetCaption(Numer1, drawn ? QString::number(state_.numer1) : QString());
    SetCaption(Denom1, drawn ? QString::number(state_.denom1) : QString());
    SetCaption(Numer2, drawn ? QString::number(state_.numer2) : QString());
    SetCaption(Denom2, drawn ? QString::number(state_.denom2) : QString());
    SetCaption(sign1, drawn ? sign : QString());
    SetVisible({Label1, Label2, Label5, Label6, sign1, Edit1, Edit2, valid}, drawn);
    // The step is asked for only where the denominators differ.
    more->setVisible(drawn && !state_.sameDenom);

    // The step between the answer and its result; the simplified fraction beside the answer,
    // where sign2 says "=", or after the step. A whole number stands alone between the rows.
    SetCaption(sign2, step ? sign : Sign2IsEquals() ? QStringLiteral("=") : QString());
    SetVisible({sign2, Edit3}, step || besideAnswer);
    SetVisible({Edit4, Label3}, step || (besideAnswer && !whole));
    SetVisible({Edit5, Edit6, Label4, Label7}, step);
    SetVisible({Label8, Edit7}, afterStep);
    SetVisible({Edit8, Label9}, afterStep && !whole);
    // Edit3 keeps the whole number's place while the step boxes appear around it, until the
    // step is unchecked.
    MoveToTop(Edit3, besideAnswer && whole ? wholeNumberTop : numeratorTop);
    MoveToTop(Edit7, afterStep && whole ? wholeNumberTop : numeratorTop);

    DescribeStage();
}

bool TFm::Sign2IsEquals() const {
    return !more->isChecked() && revealed_ == Revealed::BesideAnswer;
}

void TFm::HideStepAndSimplification() {
    revealed_ = Revealed::None;
    UpdateScreen();
}

void TFm::ShowExercise() {
    EmptyBox(Edit1);
    EmptyBox(Edit2);
    if (more->isChecked()) {
        more->setChecked(false); // its handler hides the step and the simplification
    } else {
        HideStepAndSimplification();
    }
}

void TFm::Button1Click() {
    // Where a click leaves the focus where it is (the button's focus policy), from Edit1 it does
    // not move, and a screen reader is told the new exercise instead.
    const bool focusStays = Edit1->hasFocus();
    engine::NewExercise(state_, random_);
    ShowExercise();
    Edit1->setFocus();
    if (focusStays) {
        announcer_->Announce(Edit1->accessibleDescription());
    }
}

void TFm::moreClick() {
    if (!more->isChecked()) {
        HideStepAndSimplification();
        return;
    }
    // The step boxes are emptied when shown; the simplified fraction after the step is not
    // touched, and the next validation still reads it.
    for (QLineEdit* box : {Edit3, Edit4, Edit5, Edit6}) {
        EmptyBox(box);
    }
    UpdateScreen();
}

engine::AnswerBoxes TFm::GatherAnswerBoxes() const {
    return {TextOf(Edit1), TextOf(Edit2), TextOf(Edit3), TextOf(Edit4),
            TextOf(Edit5), TextOf(Edit6), TextOf(Edit7), TextOf(Edit8)};
}

void TFm::validClick() {
    const engine::CheckOutcome outcome =
        engine::ValidateAnswer(state_, GatherAnswerBoxes(), more->isChecked(), format_);
    boxes_.ShowMessage(FromUtf8(engine::MessageOf(outcome)));
    if (outcome != engine::CheckOutcome::MustSimplify) {
        return;
    }
    // The boxes appear only once the learner has read the message.
    const bool withStep = more->isChecked();
    RevealSimplificationBoxes(withStep);
    (withStep ? Edit7 : Edit3)->setFocus();
}

void TFm::RevealSimplificationBoxes(bool withStep) {
    revealed_ = withStep ? Revealed::AfterStep : Revealed::BesideAnswer;
    EmptyBox(withStep ? Edit7 : Edit3);
    if (!engine::ResultIsWhole(state_)) {
        EmptyBox(withStep ? Edit8 : Edit4);
    }
    UpdateScreen();
}

} // namespace ui
