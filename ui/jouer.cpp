// SPDX-License-Identifier: GPL-3.0-or-later
#include "jouer.h"

#include "calculators.h"
#include "messageboxes.h"
#include "screenreader.h"
#include "text.h"
#include "ui/windowsize.h"
#include "windowicon.h"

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
#include <vector>

namespace ui {

namespace {

// The design's fonts are character heights in pixels.
QFont DesignFont(const QString& family, int pixels) {
    QFont font(family);
    font.setPixelSize(pixels);
    return font;
}

template <class Control> Control* Place(QWidget* parent, const char* name, const QRect& place) {
    auto* control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(place);
    return control;
}

struct Fonts {
    QString family = DesignFamily();
    QFont f11 = DesignFont(family, 11);
    QFont f13 = DesignFont(family, 13);
    QFont f16 = DesignFont(family, 16);
};

QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& place, const QString& caption,
                  const QFont& font, bool visible) {
    auto* control = Place<QLabel>(parent, name, place);
    control->setFont(font);
    SetCaption(control, caption);
    control->setVisible(visible);
    return control;
}

QLineEdit* MakeBox(QWidget* parent, const char* name, const QRect& place, const QFont& font,
                   bool visible) {
    auto* control = Place<QLineEdit>(parent, name, place);
    control->setFont(font);
    control->setVisible(visible);
    // A new line edit has not yet placed its caret, and places it on its first focus, ahead of
    // reporting the focus; a screen reader then takes the caret for the focus and stays silent.
    // Placed here, the caret does not move on the first focus.
    control->setText(QString());
    return control;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QRect& place,
                        const QString& caption, bool visible) {
    auto* control = Place<QPushButton>(parent, name, place);
    control->setText(caption);
    control->setAutoDefault(false);
    control->setVisible(visible);
    return control;
}

// The calculators' row: the top of their frames, and of their controls inside a frame.
constexpr int calculatorsTop = 272;
constexpr int insideFrameTop = 24;

// A calculator's controls, each placed by its left edge inside the frame: the labels and the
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

// button as the frame's children, the boxes as the window's, over the frame.
void CreateCalculatorControls(TFm& fm, const Calculator& calculator, const Fonts& fonts) {
    QGroupBox* frame = fm.*calculator.group.control;
    const auto inFrame = [](int left, int width, int height) {
        return QRect(left, insideFrameTop, width, height);
    };
    const auto overFrame = [&](int left, int width) {
        return QRect(calculator.left + left, calculatorsTop + insideFrameTop, width, 26);
    };
    fm.*calculator.sign.control = MakeLabel(
        frame, calculator.sign.name, inFrame(calculator.signLeft, calculator.signWidth, 23),
        QString::fromUtf8(calculator.signCaption), fonts.f16, true);
    fm.*calculator.equals.control = MakeLabel(frame, calculator.equals.name, inFrame(112, 8, 23),
                                              QStringLiteral("="), fonts.f16, true);
    fm.*calculator.button.control = MakeButton(frame, calculator.button.name, inFrame(200, 57, 25),
                                               QStringLiteral("Exécuter"), true);
    fm.*calculator.first.control =
        MakeBox(&fm, calculator.first.name, overFrame(16, 33), fonts.f13, true);
    fm.*calculator.second.control =
        MakeBox(&fm, calculator.second.name, overFrame(72, 33), fonts.f13, true);
    QLineEdit* result = MakeBox(&fm, calculator.result.name, overFrame(128, 49), fonts.f13, true);
    result->setReadOnly(true);
    result->installEventFilter(new RefusesInputMethodText(result));
    fm.*calculator.result.control = result;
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
    : QWidget(parent), boxes_(boxes), format_(format) {
    setObjectName(QStringLiteral("Fm"));
    // Every text of the window is French, whatever the desktop's language; the number format
    // alone follows the user's locale.
    setLocale(QLocale(QLocale::French, QLocale::France));
    setWindowTitle(QStringLiteral("TIBRANOK"));
    setWindowIcon(WindowIcon());
    // The design's outer frame of 591 x 375 at 243, 173 holds its client area.
    resize(designWidth, designHeight);
    move(PlaceOnScreen(QRect(243, 173, 591, 375)));
    CreateControls();
    SetTabOrder();
    ConnectEvents();
    DescribeControls();
    UpdateScreen();
    FormCreate();
}

TFm::~TFm() {
    disconnect(followsFocus_);
}

void TFm::CreateControls() {
    const Fonts fonts;
    setFont(fonts.f11); // the window's own font, which the controls start from
    const ApplicationFontWhileCreating windowFont(fonts.f11);
    const auto label = [](QWidget* parent, const char* name, int left, int top, int width,
                          int height, const QString& caption, const QFont& font, bool visible) {
        return MakeLabel(parent, name, {left, top, width, height}, caption, font, visible);
    };
    const auto box = [&](QWidget* parent, const char* name, int left, int top, int width,
                         bool visible) {
        return MakeBox(parent, name, {left, top, width, 26}, fonts.f13, visible);
    };
    const auto button = [](QWidget* parent, const char* name, int left, int top, int width,
                           const QString& caption, bool visible) {
        return MakeButton(parent, name, {left, top, width, 25}, caption, visible);
    };
    const QString fractionBar = QStringLiteral("_____");
    const QString answerBar = QStringLiteral("_______");
    const QString equals = QStringLiteral("=");

    // The calculators' frames come first so that the boxes placed over them stay on top.
    for (const Calculator* calculator : calculators) {
        auto* group = Place<QGroupBox>(this, calculator->group.name,
                                       {calculator->left, calculatorsTop, 273, 65});
        group->setTitle(QString::fromUtf8(calculator->title));
        this->*calculator->group.control = group;
    }

    Numer1 = label(this, "Numer1", 40, 112, 4, 18, {}, fonts.f13, true);
    Denom1 = label(this, "Denom1", 40, 144, 4, 18, {}, fonts.f13, true);
    Label2 = label(this, "Label2", 36, 124, 35, 15, fractionBar, fonts.f11, false);
    sign1 = label(this, "sign1", 78, 123, 5, 23, {}, fonts.f16, false);
    Numer2 = label(this, "Numer2", 100, 112, 4, 18, {}, fonts.f13, true);
    Denom2 = label(this, "Denom2", 96, 144, 4, 18, {}, fonts.f13, true);
    Label5 = label(this, "Label5", 92, 124, 35, 15, fractionBar, fonts.f11, false);
    Label6 = label(this, "Label6", 134, 123, 8, 23, equals, fonts.f16, false);

    Edit1 = box(this, "Edit1", 152, 104, 33, false);
    Edit2 = box(this, "Edit2", 152, 144, 33, false);
    Label1 = label(this, "Label1", 148, 124, 49, 15, answerBar, fonts.f11, false);
    sign2 = label(this, "sign2", 198, 123, 5, 23, {}, fonts.f16, false);
    Edit3 = box(this, "Edit3", 224, 104, 33, false);
    Edit4 = box(this, "Edit4", 224, 144, 33, false);
    Label3 = label(this, "Label3", 220, 124, 49, 15, answerBar, fonts.f11, false);
    Label7 = label(this, "Label7", 270, 123, 8, 23, equals, fonts.f16, false);
    Edit5 = box(this, "Edit5", 288, 104, 33, false);
    Edit6 = box(this, "Edit6", 288, 144, 33, false);
    Label4 = label(this, "Label4", 284, 124, 49, 15, answerBar, fonts.f11, false);
    Label8 = label(this, "Label8", 334, 123, 8, 23, equals, fonts.f16, false);
    Edit7 = box(this, "Edit7", 352, 104, 33, false);
    Edit8 = box(this, "Edit8", 352, 144, 33, false);
    Label9 = label(this, "Label9", 348, 124, 49, 15, answerBar, fonts.f11, false);

    Label11 = label(this, "Label11", 24, 16, 308, 18,
                    QStringLiteral("Entraînez-vous à calculer des sommes de fractions."), fonts.f13,
                    true);
    Label13 = label(this, "Label13", 24, 48, 267, 18,
                    QStringLiteral("Cliquez sur Nouveau Calcul pour commencer."), fonts.f13, true);
    Button1 = button(this, "Button1", 352, 16, 97, QStringLiteral("Nouveau calcul"), true);
    SetNewExerciseFocusPolicy(Button1);
    Button2 = button(this, "Button2", 464, 16, 89, QStringLiteral("Quitter"), true);
    valid = button(this, "valid", 432, 120, 73, QStringLiteral("Valider"), false);
    more = Place<QCheckBox>(this, "more", {152, 208, 193, 25});
    more->setText(QStringLiteral("j'ai besoin d'écrire une étape"));
    more->setToolTip(
        QStringLiteral("Cochez la case si vous ne devez écrire une étape intermédiaire"));
    more->setVisible(false);

    for (const Calculator* calculator : calculators) {
        CreateCalculatorControls(*this, *calculator, fonts);
    }

    announcer_ = new Announcer(this);
}

void TFm::SetTabOrder() {
    // The design's order: the answer boxes, "Valider", "Nouveau calcul", the check box,
    // "Quitter", then each calculator's button and boxes.
    std::vector<QWidget*> chain = {Edit1, Edit2, Edit3, Edit4,   Edit5, Edit6,
                                   Edit7, Edit8, valid, Button1, more,  Button2};
    for (const Calculator* calculator : calculators) {
        chain.insert(chain.end(),
                     {this->*calculator->button.control, this->*calculator->first.control,
                      this->*calculator->second.control, this->*calculator->result.control});
    }
    for (std::size_t i = 1; i < chain.size(); ++i) {
        setTabOrder(chain[i - 1], chain[i]);
    }
}

void TFm::ConnectEvents() {
    const auto guarded = [this](void (TFm::*handler)()) {
        return [this, handler] { RunReportingErrors(boxes_, [&] { (this->*handler)(); }); };
    };
    connect(Button1, &QPushButton::clicked, this, guarded(&TFm::Button1Click));
    connect(Button2, &QPushButton::clicked, this, guarded(&TFm::Button2Click));
    connect(valid, &QPushButton::clicked, this, guarded(&TFm::validClick));
    // toggled, not clicked: unchecking the box from code must run the handler too.
    connect(more, &QCheckBox::toggled, this, guarded(&TFm::moreClick));
    for (const Calculator* calculator : calculators) {
        connect(this->*calculator->button.control, &QPushButton::clicked, this, [this, calculator] {
            RunReportingErrors(boxes_, [&] { Calculate(*calculator); });
        });
    }
    // Some descriptions wait for the focus to leave their control (DescribeStage).
    followsFocus_ = connect(qApp, &QApplication::focusChanged, this, [this] { DescribeStage(); });
    // Return in an answer box goes on to the next box, as Tab does; it never validates.
    for (QLineEdit* box : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8}) {
        connect(box, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    }
}

void TFm::FormCreate() {
    random_.Randomize();
}

void TFm::Button2Click() {
    close();
}

} // namespace ui
