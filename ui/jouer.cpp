// SPDX-License-Identifier: GPL-3.0-or-later
#include "jouer.h"

#include "calculators.h"
#include "messageboxes.h"
#include "screenreader.h"
#include "text.h"
#include "ui/windowsize.h"
#include "windowicon.h"

#include "screen/design.h"

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <type_traits>
#include <vector>

namespace ui {

namespace {

// The design's fonts are character heights in pixels.
QFont DesignFont(const QString& family, int pixels) {
    QFont font(family);
    font.setPixelSize(pixels);
    return font;
}

struct Fonts {
    QString family = DesignFamily();
    QFont f11 = DesignFont(family, 11);
    QFont f13 = DesignFont(family, 13);
    QFont f16 = DesignFont(family, 16);

    const QFont& Of(screen::Font font) const {
        switch (font) {
        case screen::Font::F13:
            return f13;
        case screen::Font::F16:
            return f16;
        case screen::Font::F11:
            break;
        }
        return f11;
    }
};

QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Qt's line edit refuses typed keys when it is read-only, but inserts an input method's text
// all the same. On the desktop a read-only box never gets that text (its input method is off);
// in the browser all typing is such text (Qt's text input in the page, an on-screen keyboard),
// so a result box would take it. It is refused here, on every platform.
class RefusesInputMethodText : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::InputMethod) {
            const auto* box = qobject_cast<const QLineEdit*>(watched);
            return box != nullptr && box->isReadOnly();
        }
        return QObject::eventFilter(watched, event);
    }
};

// One control of the design, made as its kind is in Qt, in its parent, at its place.
QWidget* Make(QWidget* parent, const screen::Control& design, const Fonts& fonts) {
    QWidget* control = nullptr;
    switch (design.kind) {
    case screen::Kind::Label: {
        auto* label = new QLabel(parent);
        label->setFont(fonts.Of(design.font));
        control = label;
        break;
    }
    case screen::Kind::Edit: {
        auto* box = new QLineEdit(parent);
        box->setFont(fonts.Of(design.font));
        // A new line edit has not yet placed its caret, and places it on its first focus,
        // ahead of reporting the focus; a screen reader then takes the caret for the focus and
        // stays silent. Placed here, the caret does not move on the first focus.
        box->setText(QString());
        if (design.readOnly) {
            box->setReadOnly(true);
            box->installEventFilter(new RefusesInputMethodText(box));
        }
        control = box;
        break;
    }
    case screen::Kind::Button: {
        auto* button = new QPushButton(parent);
        button->setText(Utf8(design.caption));
        button->setAutoDefault(false);
        control = button;
        break;
    }
    case screen::Kind::CheckBox: {
        auto* box = new QCheckBox(parent);
        box->setText(Utf8(design.caption));
        box->setToolTip(Utf8(design.hint));
        control = box;
        break;
    }
    case screen::Kind::GroupBox: {
        auto* group = new QGroupBox(parent);
        group->setTitle(Utf8(design.caption));
        control = group;
        break;
    }
    }
    control->setObjectName(Utf8(design.name));
    control->setGeometry(design.left, design.top, design.width, design.height);
    if (auto* label = qobject_cast<QLabel*>(control)) {
        SetCaption(label, Utf8(design.caption));
    }
    // A group box shows with the window; every other control is shown or hidden as designed.
    if (design.kind != screen::Kind::GroupBox) {
        control->setVisible(design.visible);
    }
    return control;
}

// A line edit lays out its empty text in the application's font before it takes its own. While
// the controls are made, the application's font is the window's, so start-up does not load the
// desktop's font for a window that never shows it. The message boxes keep the desktop's font.
class ApplicationFontWhileCreating {
public:
    explicit ApplicationFontWhileCreating(const QFont& font) { QApplication::setFont(font); }
    ~ApplicationFontWhileCreating() { QApplication::setFont(desktop_); }
    ApplicationFontWhileCreating(const ApplicationFontWhileCreating&) = delete;
    ApplicationFontWhileCreating& operator=(const ApplicationFontWhileCreating&) = delete;

private:
    QFont desktop_ = QApplication::font();
};

// Where the design's frame would leave part of the window off the screen (a small screen at a
// large display scale), the window is moved just far enough to be whole; where it cannot be
// whole, it starts at the screen's top left.
QPoint PlaceOnScreen(const QRect& frame) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return frame.topLeft();
    }
    const QRect available = screen->availableGeometry();
    const int left =
        std::max(available.left(), std::min(frame.left(), available.right() + 1 - frame.width()));
    const int top =
        std::max(available.top(), std::min(frame.top(), available.bottom() + 1 - frame.height()));
    return {left, top};
}

} // namespace

QString DesignFamily() {
    // Where Comic Sans MS is not installed, Comic Neue keeps the hand-written look. Naming the
    // installed family spares the font matcher a search for one that is not there; with
    // neither, fontconfig picks its nearest match.
    static const QString family = [] {
        const QString designed = QStringLiteral("Comic Sans MS");
        const QString substitute = QStringLiteral("Comic Neue");
        return !QFontDatabase::hasFamily(designed) && QFontDatabase::hasFamily(substitute)
                   ? substitute
                   : designed;
    }();
    return family;
}

TFm::TFm(MessageBoxes& boxes, platform::NumberFormat format, QWidget* parent)
    : QWidget(parent), boxes_(boxes), screen_(random_, format) {
    setObjectName(QStringLiteral("Fm"));
    // Every text of the window is French, whatever the desktop's language; the number format
    // alone follows the user's locale.
    setLocale(QLocale(QLocale::French, QLocale::France));
    setWindowTitle(QStringLiteral("TIBRANOK"));
    setWindowIcon(WindowIcon());
    // The design's outer frame holds its client area.
    resize(designWidth, designHeight);
    constexpr screen::Rect frame = screen::windowFrame;
    move(PlaceOnScreen(QRect(frame.left, frame.top, frame.width, frame.height)));
    CreateControls();
    SetTabOrder();
    ConnectEvents();
    DescribeControls();
    Apply(screen_.Created());
    FormCreate();
}

TFm::~TFm() {
    disconnect(followsFocus_);
}

void TFm::CreateControls() {
    const Fonts fonts;
    setFont(fonts.f11); // the window's own font, which the controls start from
    const ApplicationFontWhileCreating windowFont(fonts.f11);
    for (std::size_t i = 0; i < screen::design.size(); ++i) {
        const screen::Control& design = screen::design[i];
        controls_[i] = Make(Control(design.parent), design, fonts);
    }
    const auto bind = [this](auto*& member, std::string_view name) {
        member = qobject_cast<std::remove_reference_t<decltype(*member)>*>(Control(name));
        Q_ASSERT(member);
    };
    bind(Numer1, "Numer1");
    bind(Denom1, "Denom1");
    bind(Label2, "Label2");
    bind(sign1, "sign1");
    bind(Numer2, "Numer2");
    bind(Denom2, "Denom2");
    bind(Label5, "Label5");
    bind(Label6, "Label6");
    bind(Edit1, "Edit1");
    bind(Edit2, "Edit2");
    bind(Label1, "Label1");
    bind(sign2, "sign2");
    bind(Edit3, "Edit3");
    bind(Edit4, "Edit4");
    bind(Label3, "Label3");
    bind(Label7, "Label7");
    bind(Edit5, "Edit5");
    bind(Edit6, "Edit6");
    bind(Label4, "Label4");
    bind(Label8, "Label8");
    bind(Edit7, "Edit7");
    bind(Edit8, "Edit8");
    bind(Label9, "Label9");
    bind(Label11, "Label11");
    bind(Label13, "Label13");
    bind(Button1, "Button1");
    bind(Button2, "Button2");
    bind(valid, "valid");
    bind(more, "more");
    bind(sos, "sos");
    bind(Label10, "Label10");
    bind(Label12, "Label12");
    bind(Button3, "Button3");
    bind(Edit9, "Edit9");
    bind(Edit10, "Edit10");
    bind(Edit11, "Edit11");
    bind(GroupBox1, "GroupBox1");
    bind(Label15, "Label15");
    bind(Label14, "Label14");
    bind(Button4, "Button4");
    bind(Edit12, "Edit12");
    bind(Edit13, "Edit13");
    bind(Edit14, "Edit14");
    SetNewExerciseFocusPolicy(Button1);
    announcer_ = new Announcer(this);
}

void TFm::SetTabOrder() {
    const std::vector<const screen::Control*> designed = screen::TabChain();
    for (std::size_t i = 1; i < designed.size(); ++i) {
        setTabOrder(Control(designed[i - 1]->name), Control(designed[i]->name));
    }
}

void TFm::ConnectEvents() {
    const auto guarded = [this](void (TFm::*handler)()) {
        return [this, handler] { RunReportingErrors(boxes_, [&] { (this->*handler)(); }); };
    };
    connect(Button1, &QPushButton::clicked, this, guarded(&TFm::Button1Click));
    connect(Button2, &QPushButton::clicked, this, guarded(&TFm::Button2Click));
    connect(valid, &QPushButton::clicked, this, guarded(&TFm::validClick));
    connect(Button3, &QPushButton::clicked, this, guarded(&TFm::Button3Click));
    connect(Button4, &QPushButton::clicked, this, guarded(&TFm::Button4Click));
    // toggled, not clicked: a box ticked from code is the learner's too, unless the window ticks
    // it as the exercise screen says.
    connect(more, &QCheckBox::toggled, this, [this, moreClick = guarded(&TFm::moreClick)] {
        if (!ticking_) {
            moreClick();
        }
    });
    // The exercise screen holds the boxes' texts as they stand.
    for (std::size_t i = 0; i < screen::design.size(); ++i) {
        if (auto* const box = qobject_cast<QLineEdit*>(controls_[i])) {
            const std::string_view name = screen::design[i].name;
            connect(box, &QLineEdit::textChanged, this,
                    [this, name](const QString& text) { screen_.Typed(name, text.toStdString()); });
        }
    }
    // Some descriptions wait for the focus to leave their control (the exercise screen's).
    followsFocus_ = connect(qApp, &QApplication::focusChanged, this, [this] {
        QWidget* const focus = QApplication::focusWidget();
        const bool inWindow = focus != nullptr && (focus == this || isAncestorOf(focus));
        const std::string name = inWindow ? focus->objectName().toStdString() : std::string();
        RunReportingErrors(boxes_, [&] { Apply(screen_.FocusMoved(name)); });
    });
    // Return in an answer box goes on to the next box, as Tab does; it never validates.
    for (QLineEdit* box : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8}) {
        connect(box, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    }
}

void TFm::FormCreate() {
    random_.Randomize();
}

} // namespace ui
