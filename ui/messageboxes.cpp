// SPDX-License-Identifier: GPL-3.0-or-later
#include "messageboxes.h"

#include "text.h"

#include "platform/error.h"

#include <exception>

namespace ui {

QString ErrorBoxText(std::string_view message) {
    QString text = FromUtf8(message);
    // Compared as unsigned, since a plain char may be negative: "é" ends in byte 0xA9, which sorts
    // after '.', so it gets a full stop; "!" gets none.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        text += QLatin1Char('.');
    }
    return text;
}

// Call only from inside a catch block: with no exception being handled, the bare throw terminates
// the program.
void ReportCurrentException(MessageBoxes& boxes) {
    try {
        throw;
    } catch (const platform::PlatformError& error) {
        boxes.ShowError(ErrorBoxText(error.Message()));
    } catch (const std::exception& error) {
        boxes.ShowError(ErrorBoxText(error.what()));
    } catch (...) {
        boxes.ShowError(ErrorBoxText("Unknown error"));
    }
}

} // namespace ui
