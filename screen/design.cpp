// SPDX-License-Identifier: GPL-3.0-or-later
#include "design.h"

#include <algorithm>
#include <stdexcept>

namespace screen {

namespace {

// Holds the window's layout as one constant table and answers two questions about it: which
// control has a given name, and in what order the focus moves. Small builder functions fill in
// what controls of one kind share, so a table row states only what differs. Both lookups hand out
// references or pointers into the table rather than copies, and a control is tied to its group box
// only by the box's name in its parent field.
constexpr std::string_view fractionBar = "_____";
// Two underscores longer than the exercise row's bar: it goes in labels 49 wide, the other in
// labels 35 wide.
constexpr std::string_view answerBar = "_______";
// Passed as a description, not as a spoken name, so the "=" signs keep their caption.
constexpr std::string_view equalsSpoken = "égal";
// A fraction bar is drawn with underscores, which a reader would spell out: it is named for
// what it is.
constexpr std::string_view barSpoken = "barre de fraction";

// The tab of -1 keeps a label out of TabChain. The spoken name comes before the description, so a
// label that only has a description must pass {} first, as "Numer1" does.
constexpr Control Label(std::string_view name, int left, int top, int width, int height,
                        std::string_view caption, Font font, bool visible,
                        std::string_view spokenName = {}, std::string_view description = {},
                        std::string_view parent = {}) {
    // Designated initializers must follow the order of Control's fields. Those left out, here
    // readOnly and hint, keep the defaults declared there.
    return {.name = name,
            .kind = Kind::Label,
            .parent = parent,
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .caption = caption,
            .font = font,
            .visible = visible,
            .tab = -1,
            .spokenName = spokenName,
            .description = description};
}

// Takes no parent, so every box belongs to the window, even those over a calculator's frame: its
// position and tab count in the window's terms. "Edit9" at 24, 296 thus lies inside the "sos"
// frame, which starts at 8, 272.
constexpr Control Edit(std::string_view name, int left, int top, int width, int tab, bool visible,
                       std::string_view spokenName = {}, bool readOnly = false) {
    return {.name = name,
            .kind = Kind::Edit,
            .left = left,
            .top = top,
            .width = width,
            .height = 26,
            .font = Font::F13,
            .visible = visible,
            .tab = tab,
            .readOnly = readOnly,
            .spokenName = spokenName};
}

// With a parent, left, top and tab are relative to that group box. This is why "Button3" and
// "Button4" can both have tab 0 and the same position.
constexpr Control Button(std::string_view name, int left, int top, int width,
                         std::string_view caption, bool visible, int tab,
                         std::string_view description = {}, std::string_view parent = {}) {
    return {.name = name,
            .kind = Kind::Button,
            .parent = parent,
            .left = left,
            .top = top,
            .width = width,
            .height = 25,
            .caption = caption,
            .font = Font::F11,
            .visible = visible,
            .tab = tab,
            .description = description};
}

// Both frames share their top and size, so only the left edge places them: the first spans 8 to
// 281, the second starts at 296. The tab is the place in the window's order where the frame's own
// controls are inserted.
constexpr Control Group(std::string_view name, int left, std::string_view caption, int tab) {
    return {.name = name,
            .kind = Kind::GroupBox,
            .left = left,
            .top = 272,
            .width = 273,
            .height = 65,
            .caption = caption,
            .font = Font::F11,
            .visible = true,
            .tab = tab};
}

} // namespace

// The size must match the rows: one too many does not compile, but one too few leaves a nameless
// default control at the end. Names must be unique, since lookups stop at the first match, and a
// parent must be spelled exactly like its group box's name.
const std::array<Control, 43> design = {{
    // The calculators' frames come first so that the boxes placed over them stay on top.
    Group("sos", 8, "Calculette à multiplication", 12),
    Group("GroupBox1", 296, "Calculette à division", 16),

    // The exercise row.
    Label("Numer1", 40, 112, 4, 18, {}, Font::F13, true, {}, "numérateur de la première fraction"),
    Label("Denom1", 40, 144, 4, 18, {}, Font::F13, true, {},
          "dénominateur de la première fraction"),
    Label("Label2", 36, 124, 35, 15, fractionBar, Font::F11, false,
          "barre de la première fraction"),
    Label("sign1", 78, 123, 5, 23, {}, Font::F16, false, {}, "signe de l'opération"),
    Label("Numer2", 100, 112, 4, 18, {}, Font::F13, true, {}, "numérateur de la deuxième fraction"),
    Label("Denom2", 96, 144, 4, 18, {}, Font::F13, true, {},
          "dénominateur de la deuxième fraction"),
    Label("Label5", 92, 124, 35, 15, fractionBar, Font::F11, false,
          "barre de la deuxième fraction"),
    Label("Label6", 134, 123, 8, 23, "=", Font::F16, false, {}, equalsSpoken),

    // The answer, the step and the simplified fraction. The boxes' names for a screen reader
    // follow the stage (the exercise screen's).
    Edit("Edit1", 152, numeratorTop, 33, 0, false),
    Edit("Edit2", 152, 144, 33, 1, false),
    Label("Label1", 148, 124, 49, 15, answerBar, Font::F11, false, barSpoken),
    Label("sign2", 198, 123, 5, 23, {}, Font::F16, false),
    Edit("Edit3", 224, numeratorTop, 33, 2, false),
    Edit("Edit4", 224, 144, 33, 3, false),
    Label("Label3", 220, 124, 49, 15, answerBar, Font::F11, false, barSpoken),
    Label("Label7", 270, 123, 8, 23, "=", Font::F16, false, {}, equalsSpoken),
    Edit("Edit5", 288, numeratorTop, 33, 4, false),
    Edit("Edit6", 288, 144, 33, 5, false),
    Label("Label4", 284, 124, 49, 15, answerBar, Font::F11, false, barSpoken),
    Label("Label8", 334, 123, 8, 23, "=", Font::F16, false, {}, equalsSpoken),
    Edit("Edit7", 352, numeratorTop, 33, 6, false),
    Edit("Edit8", 352, 144, 33, 7, false),
    Label("Label9", 348, 124, 49, 15, answerBar, Font::F11, false,
          "barre de la fraction simplifiée"),

    // The texts and the commands.
    Label("Label11", 24, 16, 308, 18, "Entraînez-vous à calculer des sommes de fractions.",
          Font::F13, true),
    Label("Label13", 24, 48, 267, 18, "Cliquez sur Nouveau Calcul pour commencer.", Font::F13,
          true),
    Button("Button1", 352, 16, 97, "Nouveau calcul", true, 9),
    Button("Button2", 464, 16, 89, "Quitter", true, 11, "ferme le programme"),
    Button("valid", 432, 120, 73, "Valider", false, 8, "fait vérifier la réponse"),
    {.name = "more",
     .kind = Kind::CheckBox,
     .left = 152,
     .top = 208,
     .width = 193,
     .height = 25,
     .caption = "j'ai besoin d'écrire une étape",
     .font = Font::F11,
     .visible = false,
     .tab = 10,
     .hint = "Cochez la case si vous ne devez écrire une étape intermédiaire",
     .description = "écrire d'abord les deux fractions sur le dénominateur commun"},

    // The calculators: the signs and buttons inside their frames, the boxes over them.
    Label("Label10", 57, 24, 9, 23, "x", Font::F16, true, {}, "multiplié par", "sos"),
    Label("Label12", 112, 24, 8, 23, "=", Font::F16, true, {}, equalsSpoken, "sos"),
    Button("Button3", 200, 24, 57, "Exécuter", true, 0, "calcule le produit", "sos"),
    Edit("Edit9", 24, 296, 33, 13, true, "premier facteur"),
    Edit("Edit10", 80, 296, 33, 14, true, "deuxième facteur"),
    Edit("Edit11", 136, 296, 49, 15, true, "produit", true),
    Label("Label15", 59, 24, 5, 23, ":", Font::F16, true, {}, "divisé par", "GroupBox1"),
    Label("Label14", 112, 24, 8, 23, "=", Font::F16, true, {}, equalsSpoken, "GroupBox1"),
    Button("Button4", 200, 24, 57, "Exécuter", true, 0, "calcule le quotient", "GroupBox1"),
    Edit("Edit12", 312, 296, 33, 17, true, "dividende"),
    Edit("Edit13", 368, 296, 33, 18, true, "diviseur"),
    Edit("Edit14", 424, 296, 49, 19, true, "quotient", true),
}};

const Control& ControlNamed(std::string_view name) {
    const auto found = std::find_if(design.begin(), design.end(),
                                    [&](const Control& control) { return control.name == name; });
    // Without this test an unknown name would dereference the end of the table. A logic_error
    // marks it as a mistake in the calling code, not in the user's input.
    if (found == design.end()) {
        throw std::logic_error("no control of that name in the design");
    }
    return *found;
}

// Goes one level deep: a group box within a group box would be listed itself, not opened.
// Visibility is not considered, so controls hidden at the start are in the chain too.
std::vector<const Control*> TabChain() {
    const auto inOrder = [](std::string_view parent) {
        std::vector<const Control*> children;
        for (const Control& control : design) {
            // An empty parent selects the window's own controls.
            if (control.parent == parent && control.tab >= 0) {
                children.push_back(&control);
            }
        }
        // Siblings need distinct tabs, because std::sort does not keep the order of equal ones.
        std::sort(children.begin(), children.end(),
                  [](const Control* a, const Control* b) { return a->tab < b->tab; });
        return children;
    };
    std::vector<const Control*> chain;
    for (const Control* control : inOrder({})) {
        // The frame itself never enters the chain. After "Button2" (11), "sos" (12) gives way to
        // "Button3", then come "Edit9" (13), "Edit10" and "Edit11".
        if (control->kind == Kind::GroupBox) {
            const auto inside = inOrder(control->name);
            chain.insert(chain.end(), inside.begin(), inside.end());
        } else {
            chain.push_back(control);
        }
    }
    return chain;
}

} // namespace screen
