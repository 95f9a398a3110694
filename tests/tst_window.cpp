// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/places.h"
#include "support/window.h"

#include "app/startup.h"
#include "ui/windowsize.h"

#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QLocale>
#include <QTest>

#include <set>

// Checks the built window against a table of its design and against its behaviour at run time:
// fonts, tab order, random exercises, closing, number format and display scale. Qt Test runs the
// private slots as tests, feeding controls and numberFormatFollowsTheLocale one row at a time from
// the slot of the same name ending in _data. A test that needs the window builds its own
// ShownWindow, so no clicks or input carry over, and cleanup then waits until no top-level widget
// remains. Two tests compare with environment variables and skip themselves when these are unset.
// The main function is written out because the scale rounding has to be chosen before the
// QApplication exists.
class TestWindow : public QObject {
    Q_OBJECT

private slots:
    void controls_data();
    void controls();
    void noOtherControls();
    void clickPlacesAreTheControlsCentres();
    void window();
    void boxesKeepTheDesktopFont();
    void tabOrderFollowsTheDesign();
    void noDefaultButton();
    void eachWindowSeedsItsOwnSequence();
    void quitClosesTheWindow();
    void numberFormatFollowsTheLocale_data();
    void numberFormatFollowsTheLocale();
    void systemLocaleSeparator();
    void scaledWindowKeepsItsShape();
    void cleanup();
};

// One row for each named control, describing the window just after it opens, before any exercise
// is asked for. That is why the answer boxes Edit1 to Edit8 are listed as not shown and the
// captions of the signs are empty. A control added to the design needs a row here and a new total
// in noOtherControls.
void TestWindow::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("place"); // a label's width and height follow its caption
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("shown");

    // The name serves twice: as the row's tag in the test output and as the object name that
    // controls() looks up. The values must be streamed in the order of the columns above, with
    // exactly their types, because QFETCH checks the type by name.
    const auto row = [](const char* name, const char* kind, const char* parent, QRect place,
                        const QString& caption, int pixels, bool shown) {
        QTest::newRow(name) << QString(name) << QString(kind) << QString(parent) << place << caption
                            << pixels << shown;
    };
    const QString bar = QStringLiteral("_____");
    const QString answerBar = QStringLiteral("_______");
    row("Numer1", "QLabel", "Fm", {40, 112, 0, 0}, "", 13, true);
    row("Denom1", "QLabel", "Fm", {40, 144, 0, 0}, "", 13, true);
    row("Label2", "QLabel", "Fm", {36, 124, 0, 0}, bar, 11, false);
    row("sign1", "QLabel", "Fm", {78, 123, 0, 0}, "", 16, false);
    row("Numer2", "QLabel", "Fm", {100, 112, 0, 0}, "", 13, true);
    row("Denom2", "QLabel", "Fm", {96, 144, 0, 0}, "", 13, true);
    row("Label5", "QLabel", "Fm", {92, 124, 0, 0}, bar, 11, false);
    row("Label6", "QLabel", "Fm", {134, 123, 0, 0}, "=", 16, false);
    row("Edit1", "QLineEdit", "Fm", {152, 104, 33, 26}, "", 13, false);
    row("Edit2", "QLineEdit", "Fm", {152, 144, 33, 26}, "", 13, false);
    row("Label1", "QLabel", "Fm", {148, 124, 0, 0}, answerBar, 11, false);
    row("sign2", "QLabel", "Fm", {198, 123, 0, 0}, "", 16, false);
    row("Edit3", "QLineEdit", "Fm", {224, 104, 33, 26}, "", 13, false);
    row("Edit4", "QLineEdit", "Fm", {224, 144, 33, 26}, "", 13, false);
    row("Label3", "QLabel", "Fm", {220, 124, 0, 0}, answerBar, 11, false);
    row("Label7", "QLabel", "Fm", {270, 123, 0, 0}, "=", 16, false);
    row("Edit5", "QLineEdit", "Fm", {288, 104, 33, 26}, "", 13, false);
    row("Edit6", "QLineEdit", "Fm", {288, 144, 33, 26}, "", 13, false);
    row("Label4", "QLabel", "Fm", {284, 124, 0, 0}, answerBar, 11, false);
    row("Label8", "QLabel", "Fm", {334, 123, 0, 0}, "=", 16, false);
    row("Edit7", "QLineEdit", "Fm", {352, 104, 33, 26}, "", 13, false);
    row("Edit8", "QLineEdit", "Fm", {352, 144, 33, 26}, "", 13, false);
    row("Label9", "QLabel", "Fm", {348, 124, 0, 0}, answerBar, 11, false);
    row("Label11", "QLabel", "Fm", {24, 16, 0, 0},
        QStringLiteral("Entraînez-vous à calculer des sommes de fractions."), 13, true);
    row("Label13", "QLabel", "Fm", {24, 48, 0, 0},
        QStringLiteral("Cliquez sur Nouveau Calcul pour commencer."), 13, true);
    row("Button1", "QPushButton", "Fm", {352, 16, 97, 25}, "Nouveau calcul", 11, true);
    row("Button2", "QPushButton", "Fm", {464, 16, 89, 25}, "Quitter", 11, true);
    row("valid", "QPushButton", "Fm", {432, 120, 73, 25}, "Valider", 11, false);
    row("more", "QCheckBox", "Fm", {152, 208, 193, 25},
        QStringLiteral("j'ai besoin d'écrire une étape"), 11, false);
    row("sos", "QGroupBox", "Fm", {8, 272, 273, 65}, QStringLiteral("Calculette à multiplication"),
        11, true);
    // Places are relative to the parent in the third column, so this label at 57,24 in sos, itself
    // at 8,272, stands at 65,296 in the window.
    row("Label10", "QLabel", "sos", {57, 24, 0, 0}, "x", 16, true);
    row("Label12", "QLabel", "sos", {112, 24, 0, 0}, "=", 16, true);
    row("Button3", "QPushButton", "sos", {200, 24, 57, 25}, QStringLiteral("Exécuter"), 11, true);
    // This box is a child of Fm although it is drawn over sos, so its place is given in the
    // window: 24,296 lies within the group's 8,272 to 280,336.
    row("Edit9", "QLineEdit", "Fm", {24, 296, 33, 26}, "", 13, true);
    row("Edit10", "QLineEdit", "Fm", {80, 296, 33, 26}, "", 13, true);
    row("Edit11", "QLineEdit", "Fm", {136, 296, 49, 26}, "", 13, true);
    row("GroupBox1", "QGroupBox", "Fm", {296, 272, 273, 65},
        QStringLiteral("Calculette à division"), 11, true);
    row("Label15", "QLabel", "GroupBox1", {59, 24, 0, 0}, ":", 16, true);
    row("Label14", "QLabel", "GroupBox1", {112, 24, 0, 0}, "=", 16, true);
    row("Button4", "QPushButton", "GroupBox1", {200, 24, 57, 25}, QStringLiteral("Exécuter"), 11,
        true);
    row("Edit12", "QLineEdit", "Fm", {312, 296, 33, 26}, "", 13, true);
    row("Edit13", "QLineEdit", "Fm", {368, 296, 33, 26}, "", 13, true);
    row("Edit14", "QLineEdit", "Fm", {424, 296, 49, 26}, "", 13, true);
}

// Gives the visible text of any of the four sorts of control in the table. Push buttons and the
// check box share the QAbstractButton branch. The last cast is not tested, so a control passed
// here must be a line edit if it is none of the others; a new kind of control needs its own branch
// first.
QString CaptionOf(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        return button->text();
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(control)) {
        return box->title();
    }
    return qobject_cast<const QLineEdit*>(control)->text();
}

// Runs once per row, each time with a new window, so that a row sees the opening state only.
void TestWindow::controls() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, parent);
    QFETCH(QRect, place);
    QFETCH(QString, caption);
    QFETCH(int, pixels);
    QFETCH(bool, shown);

    ShownWindow window;
    // findChild searches the whole tree, so it also reaches the labels and buttons inside the
    // group boxes; the parent is checked separately below.
    auto* control = window.fm->findChild<QWidget*>(name);
    // A failed check returns from the test at once, which keeps the lines below from using a null
    // pointer.
    QVERIFY(control);
    QCOMPARE(control->metaObject()->className(), kind);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->pos(), place.topLeft());
    if (kind == "QLabel") {
        QCOMPARE(control->size(), control->sizeHint()); // sized to its caption
    } else {
        QCOMPARE(control->size(), place.size());
    }
    QCOMPARE(CaptionOf(control), caption);
    // pixelSize() is -1 for a font sized in points, so this also requires the design's fonts to be
    // set in pixels, independent of the screen's resolution.
    QCOMPARE(control->font().pixelSize(), pixels);
    QCOMPARE(control->font().family(), ui::DesignFamily());
    // isVisible() is true only if every ancestor is shown as well, so the window must already be
    // on screen here.
    QCOMPARE(control->isVisible(), shown);
}

void TestWindow::noOtherControls() {
    ShownWindow window;
    std::set<QString> names;
    for (const QWidget* control : window.fm->findChildren<QWidget*>()) {
        // Qt gives some of its own helper widgets names starting with qt_, and leaves others
        // unnamed; neither belongs to the design.
        if (!control->objectName().isEmpty() && !control->objectName().startsWith("qt_")) {
            names.insert(control->objectName());
        }
    }
    // Besides the design's controls, only the screen reader's announcer, which takes no room
    // and no focus.
    QVERIFY(names.erase(QStringLiteral("announcer")));
    // The number of rows in controls_data, to be changed along with them. Together the two tests
    // pin the exact set: each row must be found, and nothing else may have a name.
    QCOMPARE(names.size(), std::size_t{43});
    const auto* announcer = window.fm->findChild<QWidget*>(QStringLiteral("announcer"));
    QVERIFY(announcer->size().isEmpty());
    QCOMPARE(announcer->focusPolicy(), Qt::NoFocus);
    QVERIFY(announcer->testAttribute(Qt::WA_TransparentForMouseEvents));
}

// Reads clickPlaces as lines of a name, an x and a y, and compares each point with the centre of
// that control in the window.
void TestWindow::clickPlacesAreTheControlsCentres() {
    ShownWindow window;
    int places = 0;
    for (const QString& line : QString::fromUtf8(clickPlaces).split(QLatin1Char('\n'))) {
        // simplified() reduces runs of blanks to one, so aligned columns still split into three
        // fields. An empty line gives a single empty field and is skipped below.
        const QStringList fields = line.simplified().split(QLatin1Char(' '));
        if (line.startsWith(QLatin1Char('#')) || fields.size() != 3) {
            continue;
        }
        auto* control = window.fm->findChild<QWidget*>(fields[0]);
        QVERIFY2(control, qPrintable(fields[0]));
        // Mapping to the window is needed for controls inside a group: Button3 at 200,24 in sos
        // comes out at 208,296.
        const QRect inWindow(control->mapTo(window.fm.get(), QPoint(0, 0)), control->size());
        // QRect::center() works in whole pixels from the first and last pixel. For Edit1, 152,104
        // and 33 by 26, that is (152 + 184) / 2 = 168 and (104 + 129) / 2 = 116, the half dropped.
        QCOMPARE(QPoint(fields[1].toInt(), fields[2].toInt()), inWindow.center());
        ++places;
    }
    // Without this, a list with no usable line would pass having compared nothing.
    QVERIFY(places > 0);
}

void TestWindow::window() {
    ShownWindow window;
    ui::TFm& fm = *window.fm;
    QCOMPARE(fm.objectName(), "Fm");
    QCOMPARE(fm.windowTitle(), "TIBRANOK");
    QCOMPARE(fm.size(), QSize(ui::designWidth, ui::designHeight));
    QVERIFY(!fm.windowIcon().isNull());
    // Comic Sans MS where it is installed, else Comic Neue, which the scripts install.
    QVERIFY(QStringList({"Comic Sans MS", "Comic Neue"}).contains(ui::DesignFamily()));
    // QFontInfo tells the family really used to draw, where QFont::family() only repeats the one
    // asked for, so a silent substitution shows up here.
    QCOMPARE(QFontInfo(fm.font()).family(), ui::DesignFamily());
    QCOMPARE(fm.more->toolTip(),
             QStringLiteral("Cochez la case si vous ne devez écrire une étape intermédiaire"));
    QVERIFY(!fm.more->isChecked());
    QVERIFY(fm.Edit11->isReadOnly());
    QVERIFY(fm.Edit14->isReadOnly());

    // Resizing moves and stretches nothing.
    const QRect before = fm.Button2->geometry();
    fm.resize(900, 600);
    QCOMPARE(fm.Button2->geometry(), before);
}

void TestWindow::boxesKeepTheDesktopFont() {
    // The window lends its font to the application only while its controls are made.
    const QFont desktop = QApplication::font();
    // The desktop's font has to be copied before this line, since building the window is what
    // might change it.
    ShownWindow window;
    QCOMPARE(QApplication::font(), desktop);
}

void TestWindow::tabOrderFollowsTheDesign() {
    ShownWindow window;
    ui::TFm& fm = *window.fm;
    const QWidget* const expected[] = {fm.Edit1,  fm.Edit2,   fm.Edit3,   fm.Edit4,  fm.Edit5,
                                       fm.Edit6,  fm.Edit7,   fm.Edit8,   fm.valid,  fm.Button1,
                                       fm.more,   fm.Button2, fm.Button3, fm.Edit9,  fm.Edit10,
                                       fm.Edit11, fm.Button4, fm.Edit12,  fm.Edit13, fm.Edit14};
    // Compares neighbours only: for each control, the next one that accepts Tab must be the next
    // in the list. The focus chain is walked rather than Tab pressed because a key press would
    // pass over the boxes that are still hidden.
    for (std::size_t i = 1; i < std::size(expected); ++i) {
        const QWidget* next = expected[i - 1]->nextInFocusChain();
        // The chain also holds labels and other widgets that Tab never stops at. The flag is
        // tested as a bit, since Qt::StrongFocus contains Qt::TabFocus along with the click flag.
        while (!(next->focusPolicy() & Qt::TabFocus)) {
            next = next->nextInFocusChain();
        }
        QCOMPARE(next->objectName(), expected[i]->objectName());
    }
}

void TestWindow::noDefaultButton() {
    ShownWindow window;
    for (const QPushButton* button : window.fm->findChildren<QPushButton*>()) {
        QVERIFY(!button->isDefault());
        // A push button inside a dialog has autoDefault on unless it is turned off, and Return
        // would then press it, so both properties are checked.
        QVERIFY(!button->autoDefault());
    }
    // Return in an answer box validates nothing.
    window.Click(window.fm->Button1);
    QTest::keyClick(window.fm->Edit1, Qt::Key_Return);
    QVERIFY(window.boxes.messages.isEmpty());
}

void TestWindow::eachWindowSeedsItsOwnSequence() {
    // Opens a window, asks for eight exercises and returns their numbers, five for each, forty in
    // all. The window is gone when the lambda returns, so the two calls below use two separate
    // windows.
    const auto exercises = [] {
        ShownWindow window;
        QList<int> drawn;
        for (int i = 0; i < 8; ++i) {
            window.Click(window.fm->Button1);
            const engine::ExerciseState& s = window.fm->State();
            drawn << s.numer1 << s.denom1 << s.numer2 << s.denom2 << s.addition;
        }
        return drawn;
    };
    // Equal lists would mean that both windows started from the same seed. A single exercise could
    // well repeat by chance; eight in a row make that very unlikely.
    QVERIFY(exercises() != exercises());
}

void TestWindow::quitClosesTheWindow() {
    ShownWindow window;
    window.Click(window.fm->Button2);
    QVERIFY(!window.fm->isVisible());
    QVERIFY(window.boxes.messages.isEmpty()); // no confirmation
    // Closing the window ends the program (the smoke test sees its exit code).
    QVERIFY(window.fm->testAttribute(Qt::WA_QuitOnClose));
    // Qt needs both: the attribute on the window and this setting on the application. With either
    // one off, the program would keep running with no window.
    QVERIFY(QApplication::quitOnLastWindowClosed());
}

void TestWindow::numberFormatFollowsTheLocale_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QChar>("separator");
    QTest::newRow("French") << QLocale(QLocale::French, QLocale::France) << QChar(',');
    QTest::newRow("C") << QLocale::c() << QChar('.');
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << QChar('.');
    QTest::newRow("German") << QLocale(QLocale::German) << QChar(',');
}

void TestWindow::numberFormatFollowsTheLocale() {
    QFETCH(QLocale, locale);
    QFETCH(QChar, separator);
    QCOMPARE(QChar(app::NumberFormatOf(locale).decimalSeparator), separator);
}

void TestWindow::systemLocaleSeparator() {
    // Run again by CTest with a French environment; the C library need not know the locale.
    const QByteArray expected = qgetenv("TIBRANOK_EXPECTED_SEPARATOR");
    // qgetenv() gives an empty array for an unset variable and for an empty one alike. Skipping
    // here also guarantees that front() below has a byte to read.
    if (expected.isEmpty()) {
        QSKIP("only meaningful with TIBRANOK_EXPECTED_SEPARATOR set");
    }
    QCOMPARE(app::NumberFormatOf(QLocale::system()).decimalSeparator, expected.front());
}

// A rectangle of the window as the screen shows it at scale: each edge on its nearest pixel.
static QRect OnScreen(const QRect& logical, qreal scale) {
    // Edges are rounded, not sizes, so rectangles that share an edge still share it on screen. At
    // 1.25, Edit1's left edge goes from 152 to 190 and its right edge from 185 to 231.25, drawn at
    // 231: a width of 41.
    const int left = qRound(logical.left() * scale);
    const int top = qRound(logical.top() * scale);
    // QRect::right() is the last pixel inside, left + width - 1, so one is added to get the outer
    // edge; bottom() is treated alike.
    const int right = qRound((logical.right() + 1) * scale);
    const int bottom = qRound((logical.bottom() + 1) * scale);
    return {left, top, right - left, bottom - top};
}

void TestWindow::scaledWindowKeepsItsShape() {
    // Run again by CTest on Windows at a display scale of 125 % and 150 % (the screen's
    // resolution), with the scale the window is expected to be drawn at.
    const QByteArray expected = qgetenv("TIBRANOK_EXPECTED_SCALE");
    if (expected.isEmpty()) {
        QSKIP("only meaningful with TIBRANOK_EXPECTED_SCALE set");
    }
    const qreal scale = expected.toDouble();
    ShownWindow window;
    ui::TFm& fm = *window.fm;
    QCOMPARE(fm.devicePixelRatio(), scale);
    QCOMPARE(OnScreen(fm.rect(), scale).size(),
             QSize(qRound(ui::designWidth * scale), qRound(ui::designHeight * scale)));
    // The design's frame is whole on the screen along each side where it fits, and starts at the
    // screen's edge where it does not.
    const QRect available = fm.screen()->availableGeometry();
    const QRect frame(fm.frameGeometry().topLeft(), QSize(591, 375));
    // Tests one axis, in logical pixels. With a length of 591 on a screen from 0 to 1280, start
    // may be anything from 0 to 689; with 375 on a height of 360, start must be the screen's own.
    const auto whole = [](int start, int length, int screenStart, int screenLength) {
        return length <= screenLength
                   ? start >= screenStart && start + length <= screenStart + screenLength
                   : start == screenStart;
    };
    QVERIFY2(whole(frame.left(), frame.width(), available.left(), available.width()) &&
                 whole(frame.top(), frame.height(), available.top(), available.height()),
             qPrintable(QStringLiteral("frame at %1,%2 on a screen of %3x%4")
                            .arg(frame.left())
                            .arg(frame.top())
                            .arg(available.width())
                            .arg(available.height())));

    struct Placed {
        const QWidget* control;
        QRect designed; // in the window, at 100 %
        QRect shown;    // in the window, on screen
    };
    std::vector<Placed> placed;
    for (const QWidget* control : fm.findChildren<QWidget*>()) {
        // An empty size leaves out the announcer, which draws nothing that could be clipped or
        // overlap.
        if (control->objectName().isEmpty() || control->objectName().startsWith("qt_") ||
            control->size().isEmpty()) {
            continue;
        }
        const QRect designed(control->mapTo(&fm, QPoint(0, 0)), control->size());
        placed.push_back({control, designed, OnScreen(designed, scale)});
        // Nothing is clipped: a label, sized to its caption, still holds it at this scale.
        if (qobject_cast<const QLabel*>(control)) {
            // sizeHint() is worked out again from the font as it measures at this scale, while the
            // width was fixed when the label was sized.
            QVERIFY2(control->sizeHint().width() <= control->width(),
                     qPrintable(control->objectName()));
        }
    }
    for (const Placed& one : placed) {
        // Controls of one size at 100 % have one size on screen: the boxes and buttons stay even.
        for (const Placed& other : placed) {
            // Rounding can make equal controls unequal, depending on where they start. At 1.25 a
            // box 33 wide is 41 on screen from 152, but would be 42 from 153, whose edges 191.25
            // and 232.5 go to 191 and 233.
            if (one.designed.size() == other.designed.size()) {
                QVERIFY2(
                    one.shown.size() == other.shown.size(),
                    qPrintable(one.control->objectName() + u' ' + other.control->objectName()));
            }
            // Controls apart at 100 % stay apart: none overlaps another on screen.
            if (one.control != other.control && !one.control->isAncestorOf(other.control) &&
                !other.control->isAncestorOf(one.control) &&
                !one.designed.intersects(other.designed)) {
                // Pairs that already overlap by design are let through, such as Edit9 over sos,
                // which is not its parent and so is not covered by the ancestor tests.
                QVERIFY2(
                    !one.shown.intersects(other.shown),
                    qPrintable(one.control->objectName() + u' ' + other.control->objectName()));
            }
        }
    }
}

// Qt Test calls this after every test and every data row. It keeps handling events until the
// top-level widgets are gone or its time runs out, so a window left behind is reported against the
// test that left it.
void TestWindow::cleanup() {
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

// The window's scale is rounded as the program rounds it, before the application exists.
int main(int argc, char* argv[]) {
    app::ChooseScaleRounding();
    QApplication application(argc, argv);
    TestWindow test;
    // Returns the number of failed tests, 0 when all pass, which becomes the exit code that CTest
    // judges by.
    const int failures = QTest::qExec(&test, argc, argv);
    // Called while the test object and the application still exist, since both are destroyed only
    // when main returns.
    app::EndBeforeTeardown(failures); // as support/testmain.h's tests end
    return failures;
}
#include "tst_window.moc"
