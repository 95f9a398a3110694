// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtmessageboxes.h"

#include "boxwait.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace app {

namespace {

void ShowModal(QWidget* owner, QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText); // a learner's text is shown as typed, never as markup
    box.setWindowModality(Qt::ApplicationModal);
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
