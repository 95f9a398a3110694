// SPDX-License-Identifier: GPL-3.0-or-later
// The page's way into the exercise screen: each event of the page's window is one exported
// function, and what the window is to do comes back as one JSON text, which the page applies in
// order (page.js). The text lives until the next call.
//
//   {"changes": [[type, control, text, number], ...],
//    "box": {"kind": "message" | "error", "text": ...} | null,
//    "then": true | false}
//
// "then": what follows once the learner has closed the box; the page asks for it with
// tibranok_then() as the box closes.
#include "engine/errors.h"
#include "platform/numberformat.h"
#include "platform/random.h"
#include "screen/exercisescreen.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace {

std::string_view TypeName(screen::Change::Type type) {
    using Type = screen::Change::Type;
    switch (type) {
    case Type::Show:
        return "show";
    case Type::Hide:
        return "hide";
    case Type::Caption:
        return "caption";
    case Type::Empty:
        return "empty";
    case Type::Text:
        return "text";
    case Type::Top:
        return "top";
    case Type::Check:
        return "check";
    case Type::Focus:
        return "focus";
    case Type::Name:
        return "name";
    case Type::Describe:
        return "describe";
    case Type::Announce:
        return "announce";
    case Type::Close:
        return "close";
    }
    return "none";
}

// TEXT as a JSON string. The texts are UTF-8 throughout: every byte from 0x20 on stands as it
// is, but the quote and the backslash.
void AppendString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

struct Page {
    platform::MtRandom random;
    screen::ExerciseScreen screen;
    std::function<screen::Reaction()> then;
    std::string answer;

    explicit Page(platform::NumberFormat format) : screen(random, format) { random.Randomize(); }

    // The reaction as the page reads it; where it opens a box, what follows the box kept for
    // tibranok_then().
    const char* Answer(screen::Reaction reaction) {
        answer = "{\"changes\":[";
        bool first = true;
        for (const screen::Change& change : reaction.changes) {
            answer += first ? "[" : ",[";
            first = false;
            AppendString(answer, TypeName(change.type));
            answer += ',';
            AppendString(answer, change.control);
            answer += ',';
            AppendString(answer, change.text);
            answer += ',';
            answer += std::to_string(change.number);
            answer += ']';
        }
        answer += "],\"box\":";
        if (reaction.box) {
            answer += "{\"kind\":";
            AppendString(answer,
                         reaction.box->kind == screen::Box::Kind::Error ? "error" : "message");
            answer += ",\"text\":";
            AppendString(answer, reaction.box->text);
            answer += '}';
        } else {
            answer += "null";
        }
        // What follows a box waits for it to close; the events that come meanwhile (the focus
        // moving to the box) leave it waiting.
        bool follows = false;
        if (reaction.box) {
            then = std::move(reaction.then);
            follows = static_cast<bool>(then);
        }
        answer += follows ? ",\"then\":true}" : ",\"then\":false}";
        return answer.c_str();
    }
};

std::unique_ptr<Page> page;

// The event's reaction; what escapes the exercise screen (which reports its handlers' own
// errors in the error box) is reported the same way, and never crosses into the page.
template <class Event> const char* React(Event&& event) {
    try {
        return page->Answer(event(page->screen));
    } catch (...) {
        screen::Reaction reaction;
        reaction.box =
            screen::Box{screen::Box::Kind::Error, screen::ErrorText(engine::CurrentErrorMessage())};
        return page->Answer(std::move(reaction));
    }
}

std::string_view Text(const char* text) {
    return text != nullptr ? std::string_view(text) : std::string_view();
}

} // namespace

extern "C" {

// The window is made, with SEPARATOR the user's decimal separator (a code point), reduced as the
// desktop reduces its locale's; the exercises are drawn from a generator seeded from the clock.
__attribute__((used, visibility("default"))) const char* tibranok_created(int separator) {
    page = std::make_unique<Page>(platform::NumberFormatWithSeparator(
        separator > 0 ? static_cast<char32_t>(separator) : U'.'));
    return React([](screen::ExerciseScreen& s) { return s.Created(); });
}

__attribute__((used, visibility("default"))) const char* tibranok_new_exercise() {
    return React([](screen::ExerciseScreen& s) { return s.NewExerciseClicked(); });
}

__attribute__((used, visibility("default"))) const char* tibranok_quit() {
    return React([](screen::ExerciseScreen& s) { return s.QuitClicked(); });
}

__attribute__((used, visibility("default"))) const char* tibranok_step_toggled(int checked) {
    return React([checked](screen::ExerciseScreen& s) { return s.StepToggled(checked != 0); });
}

__attribute__((used, visibility("default"))) const char* tibranok_valid() {
    return React([](screen::ExerciseScreen& s) { return s.ValidClicked(); });
}

// CALCULATOR: 0 the multiplication's, 1 the division's.
__attribute__((used, visibility("default"))) const char* tibranok_execute(int calculator) {
    return React([calculator](screen::ExerciseScreen& s) {
        return s.ExecuteClicked(calculator == 0 ? screen::Calculator::Multiplication
                                                : screen::Calculator::Division);
    });
}

// A box's text as the learner has left it.
__attribute__((used, visibility("default"))) void tibranok_typed(const char* box,
                                                                 const char* text) {
    try {
        page->screen.Typed(Text(box), std::string(Text(text)));
    } catch (...) {
        // Only an allocation can fail here; the text is then the one held before.
    }
}

// The control that has the keyboard's focus; "" outside the window.
__attribute__((used, visibility("default"))) const char* tibranok_focus(const char* control) {
    const std::string name(Text(control));
    return React([&name](screen::ExerciseScreen& s) { return s.FocusMoved(name); });
}

// What follows the box just closed; nothing where nothing does.
__attribute__((used, visibility("default"))) const char* tibranok_then() {
    std::function<screen::Reaction()> then = std::move(page->then);
    page->then = nullptr;
    if (!then) {
        return page->Answer({});
    }
    return React([&then](screen::ExerciseScreen&) { return then(); });
}

} // extern "C"
