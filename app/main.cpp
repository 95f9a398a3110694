// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtmessageboxes.h"
#include "ui/jouer.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    app::QtMessageBoxes boxes;
    ui::TFm fm(boxes, ui::NumberFormatOf(QLocale::system()));
    boxes.SetOwner(&fm);
    fm.show();
    return QApplication::exec();
}
