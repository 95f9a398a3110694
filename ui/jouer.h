// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/checking.h"
#include "engine/exercise.h"
#include "platform/numberformat.h"
#include "platform/random.h"
#include "screen/design.h"
#include "screen/exercisescreen.h"

#include <QWidget>

#include <array>
#include <string_view>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class Announcer;
class MessageBoxes;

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

    engine::ExerciseState& State() { return screen_.State(); }
    const engine::ExerciseState& State() const { return screen_.State(); }
    platform::MtRandom& Random() { return random_; }

    // The event handlers: each hands its event to the exercise screen and does what it says.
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
    void CreateControls();
    void SetTabOrder();
    void ConnectEvents();
    // The names and descriptions a screen reader gives the controls as designed.
    void DescribeControls();
    // The control of the design's name, or the window itself for an empty name.
    QWidget* Control(std::string_view name);
    // Does what the exercise screen says, in order: the changes, then the box and, once it is
    // closed, what follows.
    void Apply(const screen::Reaction& reaction);
    void Apply(const screen::Change& change, const std::vector<std::string_view>& takingFocus);

    MessageBoxes& boxes_;
    Announcer* announcer_;
    // The window follows the application's focus while it exists; its controls, deleted after
    // it, give the focus away as they go.
    QMetaObject::Connection followsFocus_;
    // The design's controls, in the design's order.
    std::array<QWidget*, screen::design.size()> controls_{};
    platform::MtRandom random_;
    screen::ExerciseScreen screen_;
    // While the window ticks the check box itself, the box's own event is not the learner's.
    bool ticking_ = false;
};

} // namespace ui
