// SPDX-License-Identifier: GPL-3.0-or-later
#include "messageboxes.h"

#include "text.h"

#include "engine/errors.h"
#include "screen/exercisescreen.h"

namespace ui {

QString ErrorBoxText(std::string_view message) {
    return FromUtf8(screen::ErrorText(message));
}

// Runs inside a catch block, as in RunReportingErrors: it takes no exception, so the message comes
// from the one being handled.
void ReportCurrentException(MessageBoxes& boxes) {
    boxes.ShowError(ErrorBoxText(engine::CurrentErrorMessage()));
}

} // namespace ui
