// SPDX-License-Identifier: GPL-3.0-or-later
// The drill itself: "Nouveau calcul", the intermediate step and "Valider".
#include "accessibleinterfaces.h"
#include "controls.h"
#include "jouer.h"
#include "messageboxes.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ui {

namespace {

void MoveToTop(QWidget* control, int top) {
    control->move(control->x(), top);
}

} // namespace

void TFm::HideStepControls() {
    QWidget* const stepControls[] = {sign2, Edit3,  Edit4,  Edit5,  Edit6,  Edit7,
                                     Edit8, Label3, Label4, Label7, Label8, Label9};
    for (QWidget* control : stepControls) {
        control->hide();
    }
    MoveToTop(Edit3, numeratorTop);
    MoveToTop(Edit7, numeratorTop);
}

void TFm::ShowExercise() {
    for (QLabel* label : {Numer1, Numer2, Denom1, Denom2, Label1, Label2, Label5, Label6, sign1}) {
        label->show();
    }
    SetCaption(Numer1, QString::number(state_.numer1));
    SetCaption(Numer2, QString::number(state_.numer2));
    SetCaption(Denom1, QString::number(state_.denom1));
    SetCaption(Denom2, QString::number(state_.denom2));
    SetCaption(sign1, state_.addition ? QStringLiteral("+") : QStringLiteral("-"));
    for (QLineEdit* box : {Edit1, Edit2}) {
        box->show();
        EmptyBox(box);
    }
    more->setVisible(!state_.sameDenom);
    HideStepControls();
    more->setChecked(false); // when it was checked, its handler hides the step controls again
    valid->show();
    DescribeStage();
}

void TFm::Button1Click() {
    // From a click while the learner is in Edit1, the focus does not move, and a screen reader
    // is told the new exercise instead.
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
        HideStepControls();
        DescribeStage();
        return;
    }
    sign2->show();
    SetCaption(sign2, sign1->text());
    for (QLineEdit* box : {Edit3, Edit4, Edit5, Edit6}) {
        box->show();
    }
    for (QLabel* label : {Label3, Label4, Label7}) {
        label->show();
    }
    for (QLineEdit* box : {Edit3, Edit4, Edit5, Edit6}) {
        EmptyBox(box);
    }
    DescribeStage();
}

engine::AnswerBoxes TFm::GatherAnswerBoxes() const {
    return {TextOf(Edit1), TextOf(Edit2), TextOf(Edit3), TextOf(Edit4),
            TextOf(Edit5), TextOf(Edit6), TextOf(Edit7), TextOf(Edit8)};
}

void TFm::validClick() {
    const engine::CheckOutcome outcome =
        engine::ValidateAnswer(state_, GatherAnswerBoxes(), more->isChecked(), format_);
    const QString message = FromUtf8(engine::MessageOf(outcome));
    if (outcome != engine::CheckOutcome::MustSimplify) {
        boxes_.ShowMessage(message);
        return;
    }
    state_.simplifying = true;
    boxes_.ShowMessage(message);
    // The boxes appear only once the learner has read the message.
    const bool whole = state_.resultNumer % state_.resultDenom == 0;
    const bool withStep = more->isChecked();
    RevealSimplificationBoxes(whole, withStep);
    (withStep ? Edit7 : Edit3)->setFocus();
}

void TFm::RevealSimplificationBoxes(bool whole, bool withStep) {
    QLineEdit* const numerator = withStep ? Edit7 : Edit3;
    QLineEdit* const denominator = withStep ? Edit8 : Edit4;
    QLabel* const bar = withStep ? Label9 : Label3;
    if (withStep) {
        Label8->show();
    } else {
        SetCaption(sign2, QStringLiteral("="));
        sign2->show();
    }
    EmptyBox(numerator);
    numerator->show();
    if (whole) {
        MoveToTop(numerator, wholeNumberTop);
    } else {
        EmptyBox(denominator);
        denominator->show();
        bar->show();
    }
    DescribeStage();
}

} // namespace ui
