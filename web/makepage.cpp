// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the window's part of the page from the design: the controls as the browser's own
// elements (window.html, put into index.html) and their places and fonts (window.css, put into
// page.css), and the design as the site's checks hold the page against it (design.json: each
// control's name, kind, rectangle in the window's client area, start visibility and place in
// the order of Tab). Run at
// build time, in node.
//   makepage WINDOW.HTML WINDOW.CSS DESIGN.JSON
//
// The elements come in the order Tab goes through them (a document's order is its tab order, and
// a reader's), each text that takes no focus just before the first control that follows it in
// the design. A group box is a fieldset, holding the controls drawn inside its frame; each
// element's id is its name in the design.
#include "screen/design.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using screen::Control;
using screen::Kind;

std::string Escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string Attribute(std::string_view name, std::string_view value) {
    return value.empty() ? std::string() : " " + std::string(name) + "=\"" + Escaped(value) + "\"";
}

// Where a control stands in the window's client area.
struct Place {
    int left;
    int top;
};

Place InWindow(const Control& control) {
    if (control.parent.empty()) {
        return {control.left, control.top};
    }
    const Control& parent = screen::ControlNamed(control.parent);
    return {parent.left + control.left, parent.top + control.top};
}

// The group box whose frame holds the control: its parent, or for a control of the window's
// own, the group box drawn around it. Empty: the window.
std::string_view ContainerOf(const Control& control) {
    if (!control.parent.empty() || control.kind == Kind::GroupBox) {
        return control.parent;
    }
    const Place place = InWindow(control);
    for (const Control& group : screen::design) {
        if (group.kind == Kind::GroupBox && place.left >= group.left && place.top >= group.top &&
            place.left + control.width <= group.left + group.width &&
            place.top + control.height <= group.top + group.height) {
            return group.name;
        }
    }
    return {};
}

std::size_t DesignIndex(const Control& control) {
    return static_cast<std::size_t>(&control - screen::design.data());
}

bool TakesFocus(const Control& control) {
    return control.tab >= 0 && control.kind != Kind::GroupBox;
}

// The elements of CONTAINER in the document's order: its controls that take the focus in the
// order of Tab; each of its other controls (texts, group boxes) before the first control of
// the design after it that is placed, or at the end.
std::vector<const Control*> InOrder(std::string_view container) {
    std::vector<const Control*> order;
    const auto placed = [&](const Control& control) {
        return std::find(order.begin(), order.end(), &control) != order.end();
    };
    const auto inContainer = [&](const Control& control) {
        return ContainerOf(control) == container;
    };
    std::vector<const Control*> focusable;
    for (const Control* control : screen::TabChain()) {
        if (inContainer(*control)) {
            focusable.push_back(control);
        } else {
            // A group box stands where the first control inside it comes.
            const std::string_view group = ContainerOf(*control);
            const Control* box = group.empty() ? nullptr : &screen::ControlNamed(group);
            if (box != nullptr && inContainer(*box) &&
                std::find(focusable.begin(), focusable.end(), box) == focusable.end()) {
                focusable.push_back(box);
            }
        }
    }
    for (const Control* next : focusable) {
        for (std::size_t i = 0; i < DesignIndex(*next); ++i) {
            const Control& control = screen::design[i];
            if (inContainer(control) && !TakesFocus(control) && control.kind != Kind::GroupBox &&
                !placed(control)) {
                order.push_back(&control);
            }
        }
        order.push_back(next);
    }
    for (const Control& control : screen::design) {
        if (inContainer(control) && !placed(control) && !TakesFocus(control)) {
            order.push_back(&control);
        }
    }
    return order;
}

// A label drawn under the one before it in the document, at the same left with nothing between
// (the window's two sentences): the two stand in a column, the second below the first by the
// designed gap, so that a reader's larger text spacing, which wraps the first, moves the second
// down rather than over it.
bool Stacked(const Control* above, const Control* below) {
    if (above == nullptr || above->kind != Kind::Label || below->kind != Kind::Label ||
        !above->visible || !below->visible || above->left != below->left ||
        ContainerOf(*above) != ContainerOf(*below) || below->top < above->top + above->height) {
        return false;
    }
    // Nothing drawn in the gap between them.
    const Place top = InWindow(*above);
    const int gapTop = top.top + above->height;
    const int gapBottom = InWindow(*below).top;
    const int right = top.left + std::max(above->width, below->width);
    return std::none_of(screen::design.begin(), screen::design.end(), [&](const Control& other) {
        const Place at = InWindow(other);
        return other.kind != Kind::GroupBox && &other != above && &other != below &&
               at.top < gapBottom && gapTop < at.top + other.height && at.left < right &&
               top.left < at.left + other.width;
    });
}

// How wide a label's caption may grow before it wraps: up to the nearest control on its right
// whose rows it shares, or the window's edge, less a margin; never less than its designed width.
// A control that starts within the label's designed width stands above or below it, not on its
// right (the numerator and denominator over and under a fraction bar).
int RoomOf(const Control& label) {
    constexpr int margin = 8;
    const Place place = InWindow(label);
    int right = TIBRANOK_WINDOW_WIDTH - margin;
    for (const Control& other : screen::design) {
        const Place at = InWindow(other);
        if (&other != &label && other.kind != Kind::GroupBox &&
            at.left >= place.left + label.width && at.top < place.top + label.height &&
            place.top < at.top + other.height) {
            right = std::min(right, at.left - margin);
        }
    }
    return std::max(label.width, right - place.left);
}

std::string FontClass(screen::Font font) {
    return "f" + std::to_string(static_cast<int>(font));
}

void WriteControls(std::string& html, const std::vector<const Control*>& controls, int depth);

// A control's description is the text of an element of its own, hidden, which the control names
// with aria-describedby (ARIA 1.0, which every engine exposes and every reader speaks; WebKit
// exposes nothing of ARIA 1.3's aria-description): "d-" and the id of the element that takes the
// focus. The page changes the description by changing that text.
std::string DescriptionOf(const std::string& element, std::string_view text,
                          const std::string& indent) {
    return indent + "<span id=\"d-" + element + "\" hidden>" + Escaped(text) + "</span>\n";
}

void WriteControl(std::string& html, const Control& control, int depth) {
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    const std::string id = Attribute("id", control.name);
    const std::string hidden = control.visible ? "" : " hidden";
    const std::string focusable =
        std::string(control.name) + (control.kind == Kind::CheckBox ? "-case" : "");
    const std::string description = " aria-describedby=\"d-" + focusable + "\"";
    if (control.kind != Kind::GroupBox) {
        html += DescriptionOf(focusable, control.description, indent);
    }
    switch (control.kind) {
    case Kind::Label: {
        html += indent + "<div" + id + " class=\"etiquette " + FontClass(control.font) + "\"" +
                description + hidden + ">";
        if (control.spokenName.empty()) {
            html += "<span class=\"texte\">" + Escaped(control.caption) + "</span>";
        } else {
            // Drawn as designed, said as what it is.
            html += "<span class=\"texte\" aria-hidden=\"true\">" + Escaped(control.caption) +
                    "</span><span class=\"hors-vue\">" + Escaped(control.spokenName) + "</span>";
        }
        html += "</div>\n";
        break;
    }
    case Kind::Edit:
        html += indent + "<input" + id + " class=\"boite " + FontClass(control.font) +
                "\" type=\"text\"" + Attribute("aria-label", control.spokenName) +
                (control.readOnly ? " readonly" : " inputmode=\"decimal\"") +
                " autocomplete=\"off\" spellcheck=\"false\" autocapitalize=\"off\"" + description +
                hidden + ">\n";
        break;
    case Kind::Button:
        html += indent + "<button" + id + " class=\"bouton " + FontClass(control.font) +
                "\" type=\"button\"" + description + hidden + ">" + Escaped(control.caption) +
                "</button>\n";
        break;
    case Kind::CheckBox:
        // The element of that name holds the box and its label; the hint is its tooltip.
        html += indent + "<div" + id + " class=\"case " + FontClass(control.font) + "\"" +
                Attribute("title", control.hint) + hidden + "><input id=\"" +
                std::string(control.name) + "-case\" type=\"checkbox\"" + description +
                "><label for=\"" + std::string(control.name) + "-case\">" +
                Escaped(control.caption) + "</label></div>\n";
        break;
    case Kind::GroupBox:
        html += indent + "<fieldset" + id + " class=\"groupe " + FontClass(control.font) + "\"" +
                hidden + ">\n" + indent + "  <legend>" + Escaped(control.caption) + "</legend>\n";
        WriteControls(html, InOrder(control.name), depth + 1);
        html += indent + "</fieldset>\n";
        break;
    }
}

// CONTROLS in order, each run of stacked labels in a column of its own.
void WriteControls(std::string& html, const std::vector<const Control*>& controls, int depth) {
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const bool opens = i + 1 < controls.size() && Stacked(controls[i], controls[i + 1]) &&
                           (i == 0 || !Stacked(controls[i - 1], controls[i]));
        if (opens) {
            html +=
                indent + "<div class=\"colonne colonne-" + std::string(controls[i]->name) + "\">\n";
        }
        WriteControl(html, *controls[i],
                     opens || (i > 0 && Stacked(controls[i - 1], controls[i])) ? depth + 1 : depth);
        const bool closes = i > 0 && Stacked(controls[i - 1], controls[i]) &&
                            (i + 1 == controls.size() || !Stacked(controls[i], controls[i + 1]));
        if (closes) {
            html += indent + "</div>\n";
        }
    }
}

void WriteRule(std::string& css, const Control& control) {
    Place place = InWindow(control);
    const std::string_view container = ContainerOf(control);
    if (!container.empty()) {
        const Control& group = screen::ControlNamed(container);
        place = {place.left - group.left, place.top - group.top};
    }
    css += "#" + std::string(control.name) + " { left: " + std::to_string(place.left) +
           "px; top: " + std::to_string(place.top) + "px; ";
    // A label takes the width of its caption; a button is as designed, or as large as its
    // caption where a reader's text spacing makes it larger.
    if (control.kind == Kind::Button) {
        css += "min-width: " + std::to_string(control.width) +
               "px; min-height: " + std::to_string(control.height) + "px; }\n";
        return;
    }
    if (control.kind == Kind::Label) {
        css += "min-height: " + std::to_string(control.height) +
               "px; max-width: " + std::to_string(RoomOf(control)) + "px; }\n";
        return;
    }
    css += "width: " + std::to_string(control.width) +
           "px; height: " + std::to_string(control.height) + "px; }\n";
}

std::string_view KindName(Kind kind) {
    switch (kind) {
    case Kind::Label:
        return "label";
    case Kind::Edit:
        return "edit";
    case Kind::Button:
        return "button";
    case Kind::CheckBox:
        return "checkbox";
    case Kind::GroupBox:
        return "groupbox";
    }
    return "";
}

// The names, kinds and captions are the design's own: letters, digits and no quote.
// TAB: the control's place in the order of Tab (-1: it takes no focus).
std::string DesignJson() {
    const std::vector<const Control*> chain = screen::TabChain();
    std::string json = "[\n";
    for (const Control& control : screen::design) {
        const Place place = InWindow(control);
        const auto inChain = std::find(chain.begin(), chain.end(), &control);
        const long tab = inChain == chain.end() ? -1 : inChain - chain.begin();
        json += std::string(&control == screen::design.data() ? "" : ",\n") + "  {\"name\": \"" +
                std::string(control.name) + "\", \"kind\": \"" +
                std::string(KindName(control.kind)) +
                "\", \"left\": " + std::to_string(place.left) +
                ", \"top\": " + std::to_string(place.top) +
                ", \"width\": " + std::to_string(control.width) +
                ", \"height\": " + std::to_string(control.height) +
                ", \"visible\": " + (control.visible ? "true" : "false") +
                ", \"tab\": " + std::to_string(tab) + "}";
    }
    return json + "\n]\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: makepage WINDOW.HTML WINDOW.CSS DESIGN.JSON\n";
        return 2;
    }
    std::string html;
    WriteControls(html, InOrder({}), 2);
    std::string css;
    for (const Control& control : screen::design) {
        WriteRule(css, control);
    }
    // Each column at its first label's place, the labels after it below it by their gaps.
    const std::vector<const Control*> order = InOrder({});
    for (std::size_t i = 1; i < order.size(); ++i) {
        if (!Stacked(order[i - 1], order[i])) {
            continue;
        }
        const Control& above = *order[i - 1];
        if (i < 2 || !Stacked(order[i - 2], order[i - 1])) {
            const Place place = InWindow(above);
            css += ".colonne-" + std::string(above.name) +
                   " { left: " + std::to_string(place.left) +
                   "px; top: " + std::to_string(place.top) + "px; }\n";
        }
        css += "#" + std::string(order[i]->name) +
               " { margin-top: " + std::to_string(order[i]->top - above.top - above.height) +
               "px; }\n";
    }
    const std::string json = DesignJson();
    int failed = 0;
    const std::pair<const char*, const std::string*> outputs[] = {
        {argv[1], &html}, {argv[2], &css}, {argv[3], &json}};
    for (const auto& [file, text] : outputs) {
        std::ofstream out(file);
        out << *text;
        out.close();
        if (!out) {
            std::cerr << "makepage: cannot write " << file << '\n';
            failed = 1;
        }
    }
    return failed;
}
