// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for start-up: one window of the same size holding the same 43 plain widgets (21
// labels, 14 line edits, 5 buttons, a check box and 2 group boxes), and nothing else. It quits
// once its window has been painted, unless given --stay (as in the browser, where the page
// measures the first frame). With --design-fonts its widgets take the program's three
// hand-written font sizes, which shows how much of start-up the fonts alone cost.
#include "quitafterpaint.h"
#include "ui/windowsize.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const bool designFonts = arguments.contains(QStringLiteral("--design-fonts"));
    const bool stay = arguments.contains(QStringLiteral("--stay"));
    QString family;
    if (designFonts) {
        family = QFontDatabase::hasFamily(QStringLiteral("Comic Sans MS"))
                     ? QStringLiteral("Comic Sans MS")
                     : QStringLiteral("Comic Neue");
        // As in the program: the line edits' first layout then needs no other font.
        QFont font(family);
        font.setPixelSize(11);
        QApplication::setFont(font);
    }
    QWidget window;
    window.resize(ui::designWidth, ui::designHeight);
    auto* left = new QGroupBox(&window);
    left->setGeometry(8, 272, 273, 65);
    auto* right = new QGroupBox(&window);
    right->setGeometry(296, 272, 273, 65);
    for (int i = 0; i < 17; ++i) {
        (new QLabel(QStringLiteral("label"), &window))->setGeometry(10 + 30 * i, 10, 28, 18);
    }
    for (int i = 0; i < 2; ++i) {
        (new QLabel(QStringLiteral("x"), left))->setGeometry(57 + 55 * i, 24, 9, 23);
        (new QLabel(QStringLiteral(":"), right))->setGeometry(59 + 53 * i, 24, 9, 23);
    }
    for (int i = 0; i < 14; ++i) {
        (new QLineEdit(&window))->setGeometry(10 + 40 * i, 104, 33, 26);
    }
    for (int i = 0; i < 3; ++i) {
        (new QPushButton(QStringLiteral("button"), &window))->setGeometry(352 + 90 * i, 16, 80, 25);
    }
    (new QPushButton(QStringLiteral("button"), left))->setGeometry(200, 24, 57, 25);
    (new QPushButton(QStringLiteral("button"), right))->setGeometry(200, 24, 57, 25);
    (new QCheckBox(QStringLiteral("check"), &window))->setGeometry(152, 208, 193, 25);
    if (designFonts) {
        const int pixels[] = {11, 13, 16};
        int next = 0;
        for (QWidget* widget : window.findChildren<QWidget*>()) {
            QFont font(family);
            font.setPixelSize(pixels[next++ % 3]);
            widget->setFont(font);
        }
    }
    QuitAfterFirstPaint quit;
    if (!stay) {
        window.installEventFilter(&quit);
    }
    window.show();
    return QApplication::exec();
}
