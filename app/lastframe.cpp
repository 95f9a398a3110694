// SPDX-License-Identifier: GPL-3.0-or-later
#include "lastframe.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QLibraryInfo>
#include <QPointer>
#include <QTimer>
#include <QVersionNumber>
#include <QWidget>
#include <QWindow>

#include <chrono>

namespace app {

namespace {

// One round: asks the window (its QWindow) for an update and waits until it comes, or a
// second has passed. On Wayland the update comes only once the compositor has
// answered the frame in flight, if there is one. The update is taken here, not handled (which
// would draw the whole window again, a new frame); what the widgets draw meanwhile is seen.
class FrameRound final : public QObject {
public:
    FrameRound(QWidget* widget, QWindow* window) : widget_(widget), window_(window) {
        widget->installEventFilter(this);
        window->installEventFilter(this);
    }
    FrameRound(const FrameRound&) = delete;
    FrameRound& operator=(const FrameRound&) = delete;

    // True when the update came.
    bool Run() {
        QTimer::singleShot(std::chrono::seconds(1), &loop_, &QEventLoop::quit);
        window_->requestUpdate();
        loop_.exec(QEventLoop::ExcludeUserInputEvents);
        return updated_;
    }
    // Whether the widgets drew during the round: a frame that may still be in flight.
    bool Drew() const { return drew_; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        // The widgets draw through the top-level widget's update requests (posted, or sent at
        // once by a repaint), and when the window is exposed.
        if ((object == widget_ && event->type() == QEvent::UpdateRequest) ||
            (object == window_ && event->type() == QEvent::Expose)) {
            drew_ = true;
        } else if (object == window_ && event->type() == QEvent::UpdateRequest && !updated_) {
            updated_ = true;
            loop_.quit();
            return true;
        }
        return false;
    }

private:
    QWidget* widget_;
    QWindow* window_;
    QEventLoop loop_;
    bool updated_ = false;
    bool drew_ = false;
};

// Waits before a top-level widget closes: the window, a box, a tool tip, a menu (which Qt closes
// as an action is chosen).
class WaitOnClose final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Close && object->isWidgetType() &&
            static_cast<QWidget*>(object)->isWindow()) {
            WaitForLastFrame(static_cast<QWidget*>(object));
        }
        return false;
    }
};

} // namespace

bool ClosingWaitsForLastFrame() {
    return QGuiApplication::platformName() == QLatin1String("wayland") &&
           QLibraryInfo::version() < QVersionNumber(6, 4, 3);
}

void WaitForLastFrame(QWidget* window) {
    if (!ClosingWaitsForLastFrame() || window == nullptr || !window->isVisible()) {
        return;
    }
    const QPointer<QWidget> topLevel = window->window();
    const QPointer<QWindow> handle = topLevel->windowHandle();
    if (handle == nullptr) {
        return;
    }
    // A round in which nothing was drawn ends with no frame in flight; one that drew (a button
    // let go as it is clicked) is followed by another, which awaits that frame. The answer to a
    // frame comes on Qt's frame thread, which may still hold the window's frame lock as the update
    // arrives: a second quiet round asks again, which takes that lock, and so comes after it. A
    // window that keeps drawing (a cursor blinking) is let go after a few rounds.
    int quiet = 0;
    for (int round = 0; round < 6 && quiet < 2; ++round) {
        if (topLevel == nullptr || handle == nullptr) {
            return;
        }
        FrameRound watch(topLevel, handle);
        if (!watch.Run()) {
            return; // no answer: the compositor draws the window no more
        }
        quiet = watch.Drew() ? 0 : quiet + 1;
    }
}

void WaitForLastFrameOnClose() {
    const QString name = QStringLiteral("waitForLastFrameOnClose");
    if (!ClosingWaitsForLastFrame() ||
        qApp->findChild<QObject*>(name, Qt::FindDirectChildrenOnly) != nullptr) {
        return;
    }
    auto* const filter = new WaitOnClose(qApp);
    filter->setObjectName(name);
    qApp->installEventFilter(filter);
}

} // namespace app
