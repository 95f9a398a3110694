// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader says of each control, in French. Labels and buttons are read by their
// visible text, the fraction bars by what they are; the descriptions say what they stand for,
// and the answer boxes are named after what they hold in the current stage.
#include "jouer.h"

#include "screen/design.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ui {

namespace {

const QString resultNumerator = QStringLiteral("numérateur du résultat");
const QString resultDenominator = QStringLiteral("dénominateur du résultat");
const QString simplifiedNumerator = QStringLiteral("numérateur de la fraction simplifiée");
const QString simplifiedDenominator = QStringLiteral("dénominateur de la fraction simplifiée");
const QString simplifiedWhole = QStringLiteral("résultat simplifié, un nombre entier");

void Name(QWidget* control, const QString& name) {
    if (control->accessibleName() != name) {
        control->setAccessibleName(name);
    }
}

void Describe(QWidget* control, const QString& description) {
    if (control->accessibleDescription() != description) {
        control->setAccessibleDescription(description);
    }
}

// Orca 48 speaks every change of the description of the focus and of what holds the focus.
// A description that only tells what a control is for changes while the focus is elsewhere:
// held here until then, it is set as the focus leaves (TFm::DescribeStage runs on every change
// of focus).
void DescribeAwayFromFocus(QWidget* control, const QString& description) {
    const QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == control || control->isAncestorOf(focus))) {
        return;
    }
    Describe(control, description);
}

} // namespace

void TFm::DescribeControls() {
    for (const screen::Control& design : screen::design) {
        auto* const control = findChild<QWidget*>(
            QString::fromUtf8(design.name.data(), static_cast<qsizetype>(design.name.size())));
        if (!design.spokenName.empty()) {
            Name(control, QString::fromUtf8(design.spokenName.data(),
                                            static_cast<qsizetype>(design.spokenName.size())));
        }
        if (!design.description.empty()) {
            Describe(control, QString::fromUtf8(design.description.data(),
                                                static_cast<qsizetype>(design.description.size())));
        }
    }
}

void TFm::DescribeStage() {
    const bool step = more->isChecked();
    const engine::Stage stage = engine::StageOf(state_);
    const bool simplifying = stage == engine::Stage::Simplification;
    const QString simplifiedNumeratorOrWhole =
        simplifying && engine::ResultIsWhole(state_) ? simplifiedWhole : simplifiedNumerator;
    if (step) {
        Name(Edit1, QStringLiteral("numérateur de la première fraction réécrite"));
        Name(Edit2, QStringLiteral("dénominateur de la première fraction réécrite"));
        Name(Edit3, QStringLiteral("numérateur de la deuxième fraction réécrite"));
        Name(Edit4, QStringLiteral("dénominateur de la deuxième fraction réécrite"));
    } else {
        Name(Edit1, resultNumerator);
        Name(Edit2, resultDenominator);
        Name(Edit3, simplifiedNumeratorOrWhole);
        Name(Edit4, simplifiedDenominator);
    }
    Name(Edit5, resultNumerator);
    Name(Edit6, resultDenominator);
    Name(Edit7, simplifiedNumeratorOrWhole);
    Name(Edit8, simplifiedDenominator);
    Describe(sign2,
             Sign2IsEquals() ? QStringLiteral("égal") : QStringLiteral("signe de l'opération"));

    // A fraction as a reader says it: "3 sur 4".
    const auto spoken = [](int numerator, int denominator) {
        return QStringLiteral("%1 sur %2").arg(numerator).arg(denominator);
    };

    // The box that gets the focus in the second stage tells the fraction to simplify.
    const QString toSimplify = simplifying ? spoken(state_.resultNumer, state_.resultDenom) +
                                                 QStringLiteral(" à simplifier")
                                           : QString();
    Describe(Edit3, step ? QString() : toSimplify);
    Describe(Edit7, toSimplify);

    // Until an exercise is drawn, "Nouveau calcul", which has the focus as the window opens,
    // tells the two sentences at the window's top; then it tells what it does.
    const bool drawn = stage != engine::Stage::NoExercise;
    DescribeAwayFromFocus(Button1, drawn ? QStringLiteral("tire un nouvel exercice")
                                         : Label11->text() + QLatin1Char(' ') + Label13->text());
    if (!drawn) {
        Describe(Edit1, {});
        return;
    }
    const QString exercise =
        spoken(state_.numer1, state_.denom1) +
        (state_.addition ? QStringLiteral(" plus ") : QStringLiteral(" moins ")) +
        spoken(state_.numer2, state_.denom2);
    // A reader that says the window's description as the window gets the focus back, after a
    // verdict, says the exercise.
    DescribeAwayFromFocus(this, exercise);
    // The first box a learner reaches tells the whole calculation; a change of it while it has
    // the focus is said by a reader that speaks such changes (Orca 48).
    Describe(Edit1, exercise);
}

} // namespace ui
