// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <string_view>

namespace ui {

// The two modal boxes the program opens: a verdict, and the report of an error that ended a
// handler. Each call returns once the learner has closed the box.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual void ShowMessage(const QString& text) = 0;
    virtual void ShowError(const QString& text) = 0;
};

// An error's message as the error box shows it: with a full stop added when the message ends in
// a character that sorts after the full stop (a letter or a digit, say).
QString ErrorBoxText(std::string_view message);

// Runs handler and reports whatever it raises in the error box, so that no exception reaches the
// event loop. What the handler changed before the error stays changed.
template <class Handler> void RunReportingErrors(MessageBoxes& boxes, Handler&& handler);

void ReportCurrentException(MessageBoxes& boxes);

template <class Handler> void RunReportingErrors(MessageBoxes& boxes, Handler&& handler) {
    try {
        handler();
    } catch (...) {
        ReportCurrentException(boxes);
    }
}

} // namespace ui
