// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtmessageboxes.h"
#include "translations.h"
#include "ui/jouer.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tibranok.tibranok"));
    const QLocale locale = QLocale::system();
    app::InstallQtTranslations(application, locale);
    app::QtMessageBoxes boxes;
    ui::TFm fm(boxes, ui::NumberFormatOf(locale));
    boxes.SetOwner(&fm);
    fm.show();
    return QApplication::exec();
}
