// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fractions.h"
#include "support/recordingboxes.h"
#include "support/testmain.h"

#include "app/lastframe.h"
#include "app/qtmessageboxes.h"
#include "app/startup.h"
#include "ui/accessibleinterfaces.h"

#include <QAccessible>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <private/qhighdpiscaling_p.h>
#include <qpa/qwindowsysteminterface.h>

#include <stdexcept>

class TestMessageBoxes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void boxes_data();
    void boxes();
    void longMessageFitsTheScreen();
    void qtTextsAreFrenchInEveryLocale();
    void boxMenuActionApplies();
    void pressesAsBoxesClose_data();
    void pressesAsBoxesClose();
    void errorsAreReportedWithAFullStop_data();
    void errorsAreReportedWithAFullStop();
};

void TestMessageBoxes::initTestCase() {
    ui::InstallAccessibleInterfaces(); // as start-up does
    app::WaitForLastFrameOnClose();
}

void TestMessageBoxes::boxes_data() {
    QTest::addColumn<bool>("error");
    QTest::addColumn<int>("icon");
    QTest::newRow("verdict") << false << int(QMessageBox::NoIcon);
    QTest::newRow("error") << true << int(QMessageBox::Critical);
}

void TestMessageBoxes::boxes() {
    QFETCH(bool, error);
    QFETCH(int, icon);
    QWidget owner;
    owner.show();
    app::QtMessageBoxes boxes;
    boxes.SetOwner(&owner);

    // Looks at the box while it is open, then closes it with its one button.
    bool seen = false;
    QString readText = QStringLiteral("(no text interface)");
    int runStart = -2;
    int runEnd = -2;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        seen = true;
        QCOMPARE(box->text(), "<b>'x' is</b>");
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QCOMPARE(int(box->icon()), icon);
        QCOMPARE(box->windowTitle(), QGuiApplication::applicationDisplayName());
        QCOMPARE(box->buttons().size(), 1);
        QCOMPARE(box->standardButton(box->buttons().front()), QMessageBox::Ok);
        QVERIFY(box->isModal());
        // A screen reader announces an alert as soon as it opens.
        QAccessibleInterface* const face = QAccessible::queryAccessibleInterface(box);
        QCOMPARE(face->role(), QAccessible::AlertMessage);
        if (QAccessibleTextInterface* const alertText = face->textInterface()) {
            readText = alertText->text(0, alertText->characterCount());
            alertText->attributes(0, &runStart, &runEnd);
        }
        // Drawn, and a frame just drawn as the button is clicked: on Wayland the box closes
        // once the compositor has answered it, which the Wayland run checks.
        QVERIFY(QTest::qWaitForWindowExposed(box));
        box->repaint();
        box->buttons().front()->click();
    });
    const QString text = "<b>'x' is</b>";
    error ? boxes.ShowError(text) : boxes.ShowMessage(text);
    // The reader reads the alert's own text, the message, whatever its length, in one run.
    QCOMPARE(readText, text);
    QCOMPARE(runStart, 0);
    QCOMPARE(runEnd, text.size());
    QVERIFY(seen);
    QVERIFY(!QApplication::activeModalWidget());
    app::WaitForLastFrame(&owner);
}

// CTest runs this under LANG=C.UTF-8: the context menu of an answer box is French all the same.
// A calculator's error that repeats 5,000 typed digits: the box on the screen whole, its "OK"
// too, the message scrolling in it; what a reader is told, the whole message.
void TestMessageBoxes::longMessageFitsTheScreen() {
    QWidget owner;
    owner.show();
    app::QtMessageBoxes boxes;
    boxes.SetOwner(&owner);
    const QString text = QLatin1Char('\'') + QString(5000, QLatin1Char('9')) +
                         QStringLiteral("' is not a valid floating point value.");
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* const box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        // Closed with its one button, whatever is found.
        const auto close = qScopeGuard([box] { box->buttons().front()->click(); });
        QVERIFY(QTest::qWaitForWindowExposed(box));
        // Its frame no larger than the screen (where on it is the window system's: Wayland's
        // compositor places it), and "OK" within it.
        const QSize screen = box->screen()->availableGeometry().size();
        const QSize frame = box->frameGeometry().size();
        QVERIFY2(frame.width() <= screen.width() && frame.height() <= screen.height(),
                 qPrintable(QStringLiteral("a box of %1 x %2 on a screen of %3 x %4")
                                .arg(frame.width())
                                .arg(frame.height())
                                .arg(screen.width())
                                .arg(screen.height())));
        QAbstractButton* const ok = box->buttons().front();
        QVERIFY(box->rect().contains(QRect(ok->mapTo(box, QPoint(0, 0)), ok->size())));
        QCOMPARE(box->text(), text);
        QAccessibleTextInterface* const said =
            QAccessible::queryAccessibleInterface(box)->textInterface();
        QVERIFY(said);
        QCOMPARE(said->text(0, said->characterCount()), text);
        seen = true;
    });
    boxes.ShowError(text);
    QVERIFY(seen);
}

void TestMessageBoxes::qtTextsAreFrenchInEveryLocale() {
    const auto firstAction = [](QLineEdit* box) {
        std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
        return menu->actions().front()->text().section(QLatin1Char('\t'), 0, 0);
    };
    QLineEdit before;
    QCOMPARE(firstAction(&before), "&Undo");
    const auto running = app::Start(*qApp);
    auto* edit1 = running->fm->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    QVERIFY(edit1);
    QCOMPARE(firstAction(edit1), "&Annuler");
    QCOMPARE(QLocale().name(), QStringLiteral("fr_FR")); // the language assistive tools are told
    app::WaitForLastFrame(running->fm.get());
}

// The answer box's own menu, as a right click opens it: its action, chosen with Return, applies
// and the menu is gone.
// (On Debian 12's Wayland the menu closes once its last frame, just drawn, has been answered: the
// Wayland run checks it.)
void TestMessageBoxes::boxMenuActionApplies() {
#ifdef Q_OS_WIN
    // Under Wine, Qt's offscreen platform closes the menu as it opens, in about half the runs
    // (the main window's focus goes out, the menu gets a close event before it is shown).
    // The installed program's session under Wine uses the real platform (scripts/windows).
    QSKIP("the offscreen platform under Wine closes a menu as it opens");
#endif
    const auto running = app::Start(*qApp);
    QVERIFY(QTest::qWaitForWindowExposed(running->fm.get()));
    auto* const edit1 = running->fm->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    QVERIFY(edit1);
    edit1->setText(QStringLiteral("12"));
    edit1->deselect();
    const QPoint inside = edit1->rect().center();
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, inside, edit1->mapToGlobal(inside));
    QApplication::sendEvent(edit1, &rightClick);
    const QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    // Shown on the screen, and still open (a menu closed is deleted).
    QTRY_VERIFY(menu && menu->windowHandle() != nullptr && menu->windowHandle()->isExposed());
    QAction* const selectAll = menu->actions().constLast();
    QCOMPARE(selectAll->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')),
             QStringLiteral("Tout sélectionner"));
    menu->setActiveAction(selectAll);
    menu->repaint(); // a frame just drawn, as the highlight draws one
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QCOMPARE(edit1->selectedText(), "12");
    app::WaitForLastFrame(running->fm.get());
}

namespace {

// Closes each box that opens, as the learner does (its "OK" clicked, or Return), and queues a
// press on a button of the window in the same turn of the box's event loop, as the window
// system queues a press that comes at once: the pointer on the button, or Space with the focus
// back on it; PRESSES of them, the last box closed alone. Counts the boxes and keeps their texts.
class CloseAndPressAgain final : public QObject {
public:
    CloseAndPressAgain(QWidget* window, QPushButton* button, bool byKeyboard, int presses)
        : window_(window), button_(button), byKeyboard_(byKeyboard), presses_(presses) {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* const box = qobject_cast<QMessageBox*>(watched);
        if (box && event->type() == QEvent::Show) {
            texts << box->text();
            QTimer::singleShot(0, box, [this, box] { CloseAndPress(box); });
        }
        return QObject::eventFilter(watched, event);
    }

    QStringList texts;

private:
    void CloseAndPress(QMessageBox* box) {
        QWindow* const window = window_->windowHandle();
        if (byKeyboard_) {
            QTest::keyClick(box, Qt::Key_Return);
        } else {
            QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
        }
        if (presses_-- == 0) {
            return;
        }
        using Queued = QWindowSystemInterface::AsynchronousDelivery;
        if (byKeyboard_) {
            for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QWindowSystemInterface::handleKeyEvent<Queued>(window, type, Qt::Key_Space,
                                                               Qt::NoModifier, QStringLiteral(" "));
            }
        } else {
            const QPointF local = QHighDpi::toNativeLocalPosition(
                QPointF(button_->mapTo(window_, button_->rect().center())), window);
            const QPointF global = QHighDpi::toNativeGlobalPosition(
                QPointF(button_->mapToGlobal(button_->rect().center())), window);
            QWindowSystemInterface::handleMouseEvent<Queued>(
                window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
            QWindowSystemInterface::handleMouseEvent<Queued>(
                window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
        }
    }

    QWidget* window_;
    QPushButton* button_;
    bool byKeyboard_;
    int presses_;
};

} // namespace

void TestMessageBoxes::pressesAsBoxesClose_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<bool>("byKeyboard");
    for (const bool byKeyboard : {false, true}) {
        const char* const way = byKeyboard ? ", by the keyboard" : ", by mouse";
        QTest::addRow("Valider after Bravo !%s", way) << "valid"
                                                      << "Bravo !" << byKeyboard;
        QTest::addRow("Valider after Calcul à revoir%s", way) << "valid"
                                                              << "Calcul à revoir" << byKeyboard;
        QTest::addRow("Exécuter after its error%s", way)
            << "Button3"
            << "'abc' is not a valid integer value." << byKeyboard;
    }
}

// Thirty rounds of a box closed and the same button pressed again at once: each press is acted
// on, opening its box again, every box closes, and the window answers after.
void TestMessageBoxes::pressesAsBoxesClose() {
    QFETCH(QString, button);
    QFETCH(QString, verdict);
    QFETCH(bool, byKeyboard);
    constexpr int rounds = 30;
    const auto running = app::Start(*qApp);
    ui::TFm& fm = *running->fm;
    QVERIFY(QTest::qWaitForWindowExposed(&fm));
    fm.State() = Exercise(2, 7, '+', 3, 7);
    fm.ShowExercise();
    fm.Edit1->setText(verdict == "Bravo !" ? "5" : "6");
    fm.Edit2->setText("7");
    fm.Edit9->setText("abc");
    fm.Edit10->setText("7");
    auto* const pressed = fm.findChild<QPushButton*>(button);
    QVERIFY(pressed);
    pressed->setFocus();
    CloseAndPressAgain boxes(&fm, pressed, byKeyboard, rounds);
    QTest::mouseClick(pressed, Qt::LeftButton);
    QTRY_COMPARE(boxes.texts.size(), rounds + 1);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QTest::qWait(50); // no press left to open one more
    QCOMPARE(boxes.texts, QStringList(rounds + 1, verdict));
    QTest::mouseClick(fm.Button1, Qt::LeftButton);
    QCOMPARE(fm.Edit1->text(), QString());
    app::WaitForLastFrame(&fm);
}

void TestMessageBoxes::errorsAreReportedWithAFullStop_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ends in a letter") << "Floating point overflow"
                                      << "Floating point overflow.";
    QTest::newRow("ends in a quote") << "'x'"
                                     << "'x'";
    QTest::newRow("ends in a full stop") << "Done."
                                         << "Done.";
    QTest::newRow("ends in an exclamation mark") << "Stop!"
                                                 << "Stop!";
    QTest::newRow("ends in a digit") << "line 3"
                                     << "line 3.";
    QTest::newRow("ends in an accented letter")
        << QStringLiteral("erroné") << QStringLiteral("erroné.");
    QTest::newRow("empty") << ""
                           << "";
}

void TestMessageBoxes::errorsAreReportedWithAFullStop() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    RecordingBoxes boxes;
    // Any exception, not only the platform's, ends in the error box.
    ui::RunReportingErrors(boxes, [&] { throw std::runtime_error(message.toStdString()); });
    QCOMPARE(boxes.errors, QStringList{shown});
}

TIBRANOK_TEST_MAIN(TestMessageBoxes)
#include "tst_messageboxes.moc"
