// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/messageboxes.h"

#include <QPointer>
#include <QWidget>

namespace app {

// The real boxes: modal over the window, with the application's title as caption and one "OK"
// button; the error box carries the stop icon.
class QtMessageBoxes final : public ui::MessageBoxes {
public:
    void SetOwner(QWidget* owner) { owner_ = owner; }
    void ShowMessage(const QString& text) override;
    void ShowError(const QString& text) override;

private:
    QPointer<QWidget> owner_;
};

} // namespace app
