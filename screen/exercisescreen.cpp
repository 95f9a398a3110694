// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercisescreen.h"

#include "design.h"

#include "engine/calculators.h"
#include "engine/checking.h"
#include "engine/errors.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace screen {

namespace {

using Type = Change::Type;

constexpr std::string_view window = {}; // the window itself, in a change

struct CalculatorBoxes {
    std::string_view first;
    std::string_view second;
    std::string_view result;
    const char* announcement; // followed by the result
    std::string (*operation)(std::string_view first, std::string_view second,
                             platform::NumberFormat format);
};

const CalculatorBoxes& BoxesOf(Calculator calculator) {
    static const CalculatorBoxes multiplication{"Edit9", "Edit10", "Edit11", "le produit est ",
                                                engine::Product};
    static const CalculatorBoxes division{"Edit12", "Edit13", "Edit14", "le quotient est ",
                                          engine::Quotient};
    return calculator == Calculator::Multiplication ? multiplication : division;
}

// A fraction as a reader says it: "3 sur 4".
std::string Spoken(int numerator, int denominator) {
    return std::to_string(numerator) + " sur " + std::to_string(denominator);
}

// The entry of that control in a table of the window's controls, or the table's end.
template <class Entries> auto EntryOf(Entries& entries, std::string_view control) {
    return std::find_if(entries.begin(), entries.end(),
                        [&](const auto& entry) { return entry.first == control; });
}

// Runs an event's handler: what it raises ends it, with the changes it made until then kept,
// and is reported in the error box.
template <class Handler> Reaction Handle(Handler&& handler) {
    Reaction reaction;
    try {
        handler(reaction);
    } catch (...) {
        reaction.box = Box{Box::Kind::Error, ErrorText(engine::CurrentErrorMessage())};
        reaction.then = nullptr;
    }
    return reaction;
}

} // namespace

std::string ErrorText(std::string_view message) {
    std::string text(message);
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        text += '.';
    }
    return text;
}

ExerciseScreen::ExerciseScreen(platform::RandomSource& random, platform::NumberFormat format)
    : random_(random), format_(format) {
    shown_.push_back({window, Shown{.visible = true}});
    for (const Control& control : design) {
        shown_.push_back({control.name, Shown{.visible = control.visible,
                                              .caption = std::string(control.caption),
                                              .top = control.top,
                                              .name = std::string(control.spokenName),
                                              .description = std::string(control.description)}});
        if (control.kind == Kind::Edit) {
            texts_.push_back({control.name, std::string()});
        }
    }
}

const ExerciseScreen::Shown& ExerciseScreen::ShownOf(std::string_view control) const {
    const auto found = EntryOf(shown_, control);
    if (found == shown_.end()) {
        throw std::logic_error("no control of that name in the design");
    }
    return found->second;
}

ExerciseScreen::Shown& ExerciseScreen::Record(std::string_view control) {
    return const_cast<Shown&>(std::as_const(*this).ShownOf(control));
}

const std::string& ExerciseScreen::TextOf(std::string_view box) const {
    const auto found = EntryOf(texts_, box);
    if (found == texts_.end()) {
        throw std::logic_error("no box of that name in the design");
    }
    return found->second;
}

void ExerciseScreen::Typed(std::string_view box, std::string text) {
    const auto found = EntryOf(texts_, box);
    if (found != texts_.end()) {
        found->second = std::move(text);
    }
}

void ExerciseScreen::Set(std::vector<Change>& changes, Change::Type type, std::string_view control,
                         std::string text, int number) {
    Shown& shown = Record(control);
    // What the window shows already is not done again.
    const auto differs = [](auto& shownValue, const auto& value) {
        if (shownValue == value) {
            return false;
        }
        shownValue = value;
        return true;
    };
    bool changed = true;
    switch (type) {
    case Type::Show:
    case Type::Hide:
        changed = differs(shown.visible, type == Type::Show);
        break;
    case Type::Caption:
        changed = differs(shown.caption, text);
        break;
    case Type::Top:
        changed = differs(shown.top, number);
        break;
    case Type::Name:
        changed = differs(shown.name, text);
        break;
    case Type::Describe:
        changed = differs(shown.description, text);
        break;
    default:
        break;
    }
    if (!changed) {
        return;
    }
    changes.push_back({type, control, std::move(text), number});
}

void ExerciseScreen::EmptyBox(std::vector<Change>& changes, std::string_view box) {
    const auto found = EntryOf(texts_, box);
    if (found->second.empty()) {
        return;
    }
    found->second.clear();
    changes.push_back({Type::Empty, box});
}

bool ExerciseScreen::Sign2IsEquals() const {
    return !checked_ && revealed_ == Revealed::BesideAnswer;
}

void ExerciseScreen::Render(std::vector<Change>& changes) {
    const bool drawn = engine::StageOf(state_) != engine::Stage::NoExercise;
    const bool step = checked_;
    const bool whole = engine::ResultIsWhole(state_);
    const bool besideAnswer = revealed_ == Revealed::BesideAnswer;
    const bool afterStep = revealed_ == Revealed::AfterStep;
    const std::string sign = state_.addition ? "+" : "-";
    const auto show = [&](std::initializer_list<std::string_view> controls, bool visible) {
        for (const std::string_view control : controls) {
            Set(changes, visible ? Type::Show : Type::Hide, control);
        }
    };
    const auto number = [&](int value) { return drawn ? std::to_string(value) : std::string(); };

    // The exercise row and the first answer. The number labels are always there, empty until
    // an exercise is drawn.
    Set(changes, Type::Caption, "Numer1", number(state_.numer1));
    Set(changes, Type::Caption, "Denom1", number(state_.denom1));
    Set(changes, Type::Caption, "Numer2", number(state_.numer2));
    Set(changes, Type::Caption, "Denom2", number(state_.denom2));
    Set(changes, Type::Caption, "sign1", drawn ? sign : std::string());
    show({"Label1", "Label2", "Label5", "Label6", "sign1", "Edit1", "Edit2", "valid"}, drawn);
    // The step is asked for only where the denominators differ.
    show({"more"}, drawn && !state_.sameDenom);

    // The step between the answer and its result; the simplified fraction beside the answer,
    // where sign2 says "=", or after the step. A whole number stands alone between the rows.
    Set(changes, Type::Caption, "sign2",
        step              ? sign
        : Sign2IsEquals() ? std::string("=")
                          : std::string());
    show({"sign2", "Edit3"}, step || besideAnswer);
    show({"Edit4", "Label3"}, step || (besideAnswer && !whole));
    show({"Edit5", "Edit6", "Label4", "Label7"}, step);
    show({"Label8", "Edit7"}, afterStep);
    show({"Edit8", "Label9"}, afterStep && !whole);
    // Edit3 keeps the whole number's place while the step boxes appear around it, until the
    // step is unchecked.
    Set(changes, Type::Top, "Edit3", {}, besideAnswer && whole ? wholeNumberTop : numeratorTop);
    Set(changes, Type::Top, "Edit7", {}, afterStep && whole ? wholeNumberTop : numeratorTop);

    RenderDescriptions(changes);
}

void ExerciseScreen::RenderDescriptions(std::vector<Change>& changes) {
    const bool step = checked_;
    const engine::Stage stage = engine::StageOf(state_);
    const bool simplifying = stage == engine::Stage::Simplification;
    const std::string resultNumerator = "numérateur du résultat";
    const std::string resultDenominator = "dénominateur du résultat";
    const std::string simplifiedNumerator = simplifying && engine::ResultIsWhole(state_)
                                                ? "résultat simplifié, un nombre entier"
                                                : "numérateur de la fraction simplifiée";
    const std::string simplifiedDenominator = "dénominateur de la fraction simplifiée";
    if (step) {
        Set(changes, Type::Name, "Edit1", "numérateur de la première fraction réécrite");
        Set(changes, Type::Name, "Edit2", "dénominateur de la première fraction réécrite");
        Set(changes, Type::Name, "Edit3", "numérateur de la deuxième fraction réécrite");
        Set(changes, Type::Name, "Edit4", "dénominateur de la deuxième fraction réécrite");
    } else {
        Set(changes, Type::Name, "Edit1", resultNumerator);
        Set(changes, Type::Name, "Edit2", resultDenominator);
        Set(changes, Type::Name, "Edit3", simplifiedNumerator);
        Set(changes, Type::Name, "Edit4", simplifiedDenominator);
    }
    Set(changes, Type::Name, "Edit5", resultNumerator);
    Set(changes, Type::Name, "Edit6", resultDenominator);
    Set(changes, Type::Name, "Edit7", simplifiedNumerator);
    Set(changes, Type::Name, "Edit8", simplifiedDenominator);
    Set(changes, Type::Describe, "sign2", Sign2IsEquals() ? "égal" : "signe de l'opération");

    // The box that gets the focus in the second stage tells the fraction to simplify.
    const std::string toSimplify =
        simplifying ? Spoken(state_.resultNumer, state_.resultDenom) + " à simplifier"
                    : std::string();
    Set(changes, Type::Describe, "Edit3", step ? std::string() : toSimplify);
    Set(changes, Type::Describe, "Edit7", toSimplify);

    // A description that only tells what a control is for changes while the focus is elsewhere:
    // Orca 48 speaks every change of the description of the focus and of what holds it. Held
    // until the focus leaves (every move of the focus comes here).
    const auto describeAwayFromFocus = [&](std::string_view control, std::string description) {
        const bool holdsFocus = control == window ? !focus_.empty() : focus_ == control;
        if (!holdsFocus) {
            Set(changes, Type::Describe, control, std::move(description));
        }
    };
    // Until an exercise is drawn, "Nouveau calcul", which has the focus as the window opens,
    // tells the two sentences at the window's top; then it tells what it does.
    const bool drawn = stage != engine::Stage::NoExercise;
    describeAwayFromFocus("Button1",
                          drawn ? std::string("tire un nouvel exercice")
                                : ShownOf("Label11").caption + ' ' + ShownOf("Label13").caption);
    if (!drawn) {
        Set(changes, Type::Describe, "Edit1", {});
        return;
    }
    const std::string exercise = Spoken(state_.numer1, state_.denom1) +
                                 (state_.addition ? " plus " : " moins ") +
                                 Spoken(state_.numer2, state_.denom2);
    // A reader that says the window's description as the window gets the focus back, after a
    // verdict, says the exercise.
    describeAwayFromFocus(window, exercise);
    // The first box a learner reaches tells the whole calculation; a change of it while it has
    // the focus is said by a reader that speaks such changes (Orca 48).
    Set(changes, Type::Describe, "Edit1", exercise);
}

void ExerciseScreen::HideStepAndSimplification(std::vector<Change>& changes) {
    revealed_ = Revealed::None;
    Render(changes);
}

void ExerciseScreen::RevealSimplificationBoxes(std::vector<Change>& changes, bool withStep) {
    revealed_ = withStep ? Revealed::AfterStep : Revealed::BesideAnswer;
    EmptyBox(changes, withStep ? "Edit7" : "Edit3");
    if (!engine::ResultIsWhole(state_)) {
        EmptyBox(changes, withStep ? "Edit8" : "Edit4");
    }
    Render(changes);
}

Reaction ExerciseScreen::Created() {
    return Handle([&](Reaction& reaction) { Render(reaction.changes); });
}

Reaction ExerciseScreen::ShowExercise() {
    return Handle([&](Reaction& reaction) {
        EmptyBox(reaction.changes, "Edit1");
        EmptyBox(reaction.changes, "Edit2");
        if (checked_) {
            // Unticked as a click would untick it: the step and the simplification hidden.
            checked_ = false;
            reaction.changes.push_back({Type::Check, "more", {}, 0});
        }
        HideStepAndSimplification(reaction.changes);
    });
}

Reaction ExerciseScreen::NewExerciseClicked() {
    return Handle([&](Reaction& reaction) {
        // Where a click leaves the focus where it is (the button's focus policy), from Edit1 it
        // does not move, and a screen reader is told the new exercise instead.
        const bool focusStays = focus_ == "Edit1";
        engine::NewExercise(state_, random_);
        reaction.changes = ShowExercise().changes;
        reaction.changes.push_back({Type::Focus, "Edit1"});
        if (focusStays) {
            reaction.changes.push_back({Type::Announce, "Edit1", ShownOf("Edit1").description});
        }
    });
}

Reaction ExerciseScreen::QuitClicked() {
    return Handle([&](Reaction& reaction) { reaction.changes.push_back({Type::Close, window}); });
}

Reaction ExerciseScreen::StepToggled(bool checked) {
    return Handle([&](Reaction& reaction) {
        checked_ = checked;
        if (!checked) {
            HideStepAndSimplification(reaction.changes);
            return;
        }
        // The step boxes are emptied when shown; the simplified fraction after the step is not
        // touched, and the next validation still reads it.
        for (const std::string_view box : {"Edit3", "Edit4", "Edit5", "Edit6"}) {
            EmptyBox(reaction.changes, box);
        }
        Render(reaction.changes);
    });
}

Reaction ExerciseScreen::ValidClicked() {
    return Handle([&](Reaction& reaction) {
        const engine::AnswerBoxes boxes{TextOf("Edit1"), TextOf("Edit2"), TextOf("Edit3"),
                                        TextOf("Edit4"), TextOf("Edit5"), TextOf("Edit6"),
                                        TextOf("Edit7"), TextOf("Edit8")};
        const engine::CheckOutcome outcome =
            engine::ValidateAnswer(state_, boxes, checked_, format_);
        reaction.box = Box{Box::Kind::Message, std::string(engine::MessageOf(outcome))};
        if (outcome != engine::CheckOutcome::MustSimplify) {
            return;
        }
        // The boxes appear only once the learner has read the message.
        reaction.then = [this] {
            return Handle([&](Reaction& next) {
                const bool withStep = checked_;
                RevealSimplificationBoxes(next.changes, withStep);
                next.changes.push_back({Type::Focus, withStep ? "Edit7" : "Edit3"});
            });
        };
    });
}

Reaction ExerciseScreen::ExecuteClicked(Calculator calculator) {
    return Handle([&](Reaction& reaction) {
        const CalculatorBoxes& boxes = BoxesOf(calculator);
        const std::string& first = TextOf(boxes.first);
        const std::string& second = TextOf(boxes.second);
        if (first.empty() || second.empty()) {
            Typed(boxes.result, {});
            reaction.changes.push_back({Type::Text, boxes.result});
            return;
        }
        const std::string result = boxes.operation(first, second, format_);
        Typed(boxes.result, result);
        reaction.changes.push_back({Type::Text, boxes.result, result});
        // The focus stays on "Exécuter", so a screen reader is told the result.
        reaction.changes.push_back({Type::Announce, boxes.result, boxes.announcement + result});
    });
}

Reaction ExerciseScreen::FocusMoved(std::string_view control) {
    return Handle([&](Reaction& reaction) {
        focus_ = std::string(control);
        RenderDescriptions(reaction.changes);
    });
}

} // namespace screen
