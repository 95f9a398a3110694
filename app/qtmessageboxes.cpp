// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtmessageboxes.h"

#include "boxwait.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>

namespace app {

namespace {

// A message the screen cannot hold in a box's line or two (a calculator's error repeats what
// was typed, thousands of digits perhaps): shown instead in a view of its own, as wide as two
// thirds of the screen and at most half its height, wrapping anywhere and scrolling, so that the
// box and its "OK" stay on the screen. The box's text, which a screen reader is told, is still
// the whole message.
void FitOnTheScreen(QMessageBox& box, const QWidget* owner, const QString& text) {
    auto* const label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* const grid = qobject_cast<QGridLayout*>(box.layout());
    const QScreen* const screen = owner != nullptr && owner->screen() != nullptr
                                      ? owner->screen()
                                      : QGuiApplication::primaryScreen();
    if (label == nullptr || grid == nullptr || screen == nullptr) {
        return;
    }
    const QRect available = screen->availableGeometry();
    const int widest = available.width() * 2 / 3;
    const int tallest = available.height() / 2;
    const QFontMetrics metrics(label->font());
    const QRect needed =
        metrics.boundingRect(QRect(0, 0, widest, tallest * 4), Qt::TextWordWrap, text);
    if (needed.width() <= widest && needed.height() <= tallest) {
        return;
    }
    auto* const view = new QPlainTextEdit(&box);
    view->setObjectName(QStringLiteral("message"));
    view->setPlainText(text);
    view->setReadOnly(true);
    view->setWordWrapMode(QTextOption::WrapAnywhere);
    view->setFrameShape(QFrame::NoFrame);
    view->setFocusPolicy(Qt::NoFocus);
    view->viewport()->setAutoFillBackground(false);
    view->setFixedSize(widest, tallest);
    int row = 0;
    int column = 0;
    int rows = 0;
    int columns = 0;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
    label->hide();
    grid->addWidget(view, row, column, rows, columns);
}

void ShowModal(QWidget* owner, QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText); // a learner's text is shown as typed, never as markup
    box.setWindowModality(Qt::ApplicationModal);
    FitOnTheScreen(box, owner, text);
    WaitForBox(box);
}

} // namespace

void QtMessageBoxes::ShowMessage(const QString& text) {
    ShowModal(owner_, QMessageBox::NoIcon, text);
}

void QtMessageBoxes::ShowError(const QString& text) {
    ShowModal(owner_, QMessageBox::Critical, text);
}

} // namespace app
