// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/checking.h"
#include "engine/exercise.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the window shows after each of its events, without a toolkit: the exercise, the step and
// the second stage, the calculators. A toolkit's window forwards each event here and does what
// it is told, in order; it decides nothing of what is shown.
namespace screen {

// One thing the window does to one of its controls (named as in the design), or to itself.
struct Change {
    enum class Type {
        Show,     // the control is shown
        Hide,     // the control is hidden
        Caption,  // a label's caption (the label sized to it)
        Empty,    // the program empties an answer box; where its caret was is not news
        Text,     // a box's text is set, read from its start
        Top,      // the control moves to this top, keeping its left edge
        Check,    // the check box is ticked or not, without the event a click raises
        Focus,    // the control takes the keyboard's focus
        Name,     // what a screen reader calls the control
        Describe, // what a screen reader says the control stands for
        Announce, // said to a screen reader at once, wherever the focus is
        Close,    // the window closes, and the program ends
    };
    Type type;
    std::string_view control; // empty: the window itself
    std::string text = {};    // caption, text, name, description or announcement
    int number = 0;           // top; for Check, 1 ticked and 0 not

    friend bool operator==(const Change&, const Change&) = default;
};

// The modal box an event opens: a verdict, or the report of an error that ended the handler.
struct Box {
    enum class Kind { Message, Error };
    Kind kind;
    std::string text;

    friend bool operator==(const Box&, const Box&) = default;
};

// What the window does for one event: the changes, in order; then, where there is one, the box,
// and once the learner has closed it, what follows (another reaction, asked for by calling it).
struct Reaction {
    std::vector<Change> changes;
    std::optional<Box> box;
    std::function<struct Reaction()> then;
};

// An error's message as the error box shows it: with a full stop added when the message ends in
// a character that sorts after the full stop (a letter or a digit, say).
std::string ErrorText(std::string_view message);

// The two calculators, left to right.
enum class Calculator { Multiplication, Division };

class ExerciseScreen {
public:
    // The random source draws the exercises; the number format is the user's, for the texts
    // read as numbers.
    ExerciseScreen(platform::RandomSource& random, platform::NumberFormat format);

    // The window's events.
    Reaction Created();                  // the window made, every control as designed
    Reaction NewExerciseClicked();       // "Nouveau calcul"
    Reaction QuitClicked();              // "Quitter"
    Reaction StepToggled(bool checked);  // the check box ticked or not, by the learner
    Reaction ValidClicked();             // "Valider"
    Reaction ExecuteClicked(Calculator); // a calculator's "Exécuter"
    // A box's text as the learner has left it (or as the window has set it), and the control
    // that has the keyboard's focus (empty where it is outside the window). Some descriptions
    // wait for the focus to leave their control: they come with the focus.
    void Typed(std::string_view box, std::string text);
    Reaction FocusMoved(std::string_view control);

    // Shows an exercise as "Nouveau calcul" does once it has drawn it.
    Reaction ShowExercise();

    engine::ExerciseState& State() { return state_; }
    const engine::ExerciseState& State() const { return state_; }
    bool StepChecked() const { return checked_; }
    // A box's text as the window holds it.
    const std::string& TextOf(std::string_view box) const;

    // What a control of the window shows, as far as the exercise screen sets it (the window
    // itself for an empty name).
    struct Shown {
        bool visible = false;
        std::string caption = {};
        int top = 0;
        std::string name = {};
        std::string description = {};
    };
    const Shown& ShownOf(std::string_view control) const;

private:
    // Which boxes for the simplified fraction the second stage has shown: Edit3/Edit4 beside
    // the answer, or Edit7/Edit8 after the step. Unchecking the step box hides them again.
    enum class Revealed { None, BesideAnswer, AfterStep };

    // Each control's visibility, caption, top and a screen reader's name and description, as
    // they follow from the state; what differs from what the window shows becomes a change.
    void Render(std::vector<Change>& changes);
    void RenderDescriptions(std::vector<Change>& changes);
    void Set(std::vector<Change>& changes, Change::Type type, std::string_view control,
             std::string text = {}, int number = 0);
    void EmptyBox(std::vector<Change>& changes, std::string_view box);
    void HideStepAndSimplification(std::vector<Change>& changes);
    void RevealSimplificationBoxes(std::vector<Change>& changes, bool withStep);
    // Whether sign2 stands as "=" before the simplified fraction beside the answer.
    bool Sign2IsEquals() const;
    Shown& Record(std::string_view control);

    platform::RandomSource& random_;
    const platform::NumberFormat format_;
    engine::ExerciseState state_{};
    Revealed revealed_ = Revealed::None;
    bool checked_ = false;
    std::string focus_;
    std::vector<std::pair<std::string_view, Shown>> shown_;
    std::vector<std::pair<std::string_view, std::string>> texts_;
};

} // namespace screen
