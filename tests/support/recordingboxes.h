// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/messageboxes.h"

#include <QStringList>

#include <functional>

// Stands in for the modal boxes: records what would be shown and lets a test look at the window
// at the moment a box would be open.
class RecordingBoxes final : public ui::MessageBoxes {
public:
    void ShowMessage(const QString& text) override {
        messages << text;
        if (whileOpen) {
            whileOpen();
        }
    }
    void ShowError(const QString& text) override {
        errors << text;
        if (whileOpen) {
            whileOpen();
        }
    }
    void Clear() {
        messages.clear();
        errors.clear();
    }

    QStringList messages;
    QStringList errors;
    std::function<void()> whileOpen;
};
