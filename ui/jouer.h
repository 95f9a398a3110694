// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/checking.h"
#include "engine/exercise.h"
#include "platform/numberformat.h"
#include "platform/random.h"
#include "screen/design.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class Announcer;
class MessageBoxes;
struct Calculator;

// The family of the window's hand-written fonts: Comic Sans MS, or Comic Neue in its place.
QString DesignFamily();

// Where the answer boxes stand (screen/design.h).
inline constexpr int numeratorTop = screen::numeratorTop;
inline constexpr int wholeNumberTop = screen::wholeNumberTop;

// The program's one window: the exercise, its answer boxes and the two calculators. The
// controls keep the names they have in the window's design, which are also their object names.
class TFm : public QWidget {
    Q_OBJECT

public:
    TFm(MessageBoxes& boxes, platform::NumberFormat format, QWidget* parent = nullptr);
    ~TFm() override;
    TFm(const TFm&) = delete;
    TFm& operator=(const TFm&) = delete;

    // Exercise row.
    QLabel* Numer1;
    QLabel* Denom1;
    QLabel* Label2;
    QLabel* sign1;
    QLabel* Numer2;
    QLabel* Denom2;
    QLabel* Label5;
    QLabel* Label6;
    // Answer, step and simplification boxes with their bars and signs.
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLabel* Label1;
    QLabel* sign2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLabel* Label3;
    QLabel* Label7;
    QLineEdit* Edit5;
    QLineEdit* Edit6;
    QLabel* Label4;
    QLabel* Label8;
    QLineEdit* Edit7;
    QLineEdit* Edit8;
    QLabel* Label9;
    // Texts and commands.
    QLabel* Label11;
    QLabel* Label13;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* valid;
    QCheckBox* more;
    // The calculators (calculators.h): multiplication.
    QGroupBox* sos;
    QLabel* Label10;
    QLabel* Label12;
    QPushButton* Button3;
    QLineEdit* Edit9;
    QLineEdit* Edit10;
    QLineEdit* Edit11;
    // Division.
    QGroupBox* GroupBox1;
    QLabel* Label15;
    QLabel* Label14;
    QPushButton* Button4;
    QLineEdit* Edit12;
    QLineEdit* Edit13;
    QLineEdit* Edit14;

    engine::ExerciseState& State() { return state_; }
    const engine::ExerciseState& State() const { return state_; }
    platform::MtRandom& Random() { return random_; }

    // The event handlers. Qt calls them through a guard that reports what they raise; called
    // directly, they raise the platform's errors.
    void FormCreate();
    void Button1Click();
    void Button2Click();
    void moreClick();
    void validClick();
    void Button3Click();
    void Button4Click();

    // Shows the exercise in the state, as "Nouveau calcul" does once it has drawn it.
    void ShowExercise();

private:
    // Which boxes for the simplified fraction the second stage has shown: Edit3/Edit4 beside the
    // answer, or Edit7/Edit8 after the step. Unchecking the step box hides them again.
    enum class Revealed { None, BesideAnswer, AfterStep };

    void CreateControls();
    // The calculator's result from its boxes, shown and announced.
    void Calculate(const Calculator& calculator);
    void SetTabOrder();
    void ConnectEvents();
    // Hides the step boxes where the step box is unchecked, and whatever boxes for the
    // simplified fraction the second stage has revealed.
    void HideStepAndSimplification();
    void RevealSimplificationBoxes(bool withStep);
    // Brings every control's visibility, place, caption and accessible name in line with the
    // exercise, its stage, the step box and the boxes revealed; called wherever one changes.
    void UpdateScreen();
    // Whether sign2 stands as "=" before the simplified fraction beside the answer, rather than
    // as the operation's sign of the step (or not at all).
    bool Sign2IsEquals() const;
    // The accessible names and descriptions: the fixed ones once, those of the stage on each
    // change of the screen.
    void DescribeControls();
    void DescribeStage();
    engine::AnswerBoxes GatherAnswerBoxes() const;

    MessageBoxes& boxes_;
    Announcer* announcer_;
    // The window follows the application's focus while it exists; its controls, deleted after
    // it, give the focus away as they go.
    QMetaObject::Connection followsFocus_;
    const platform::NumberFormat format_;
    engine::ExerciseState state_{};
    platform::MtRandom random_;
    Revealed revealed_ = Revealed::None;
};

} // namespace ui
