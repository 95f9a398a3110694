// SPDX-License-Identifier: GPL-3.0-or-later
#include "messageboxes.h"

#include "text.h"

#include "platform/error.h"
#include "screen/exercisescreen.h"

#include <exception>

namespace ui {

QString ErrorBoxText(std::string_view message) {
    return FromUtf8(screen::ErrorText(message));
}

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
