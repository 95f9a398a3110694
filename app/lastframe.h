// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace app {

// Qt's Wayland client before 6.4.3 (Debian 12 has 6.4.2) may free a window's frame callback
// twice, and abort in libwayland ("wl_proxy_unref: Assertion `proxy->refcount > 0' failed"),
// when the window is hidden or destroyed at the moment the compositor answers its last frame:
// the window's surface is torn down on the main thread while Qt's frame thread runs the
// answer. A window is safe to hide once its last frame has been answered and nothing new has
// been drawn. True there, on the wayland platform with such a Qt; false everywhere else, where
// nothing waits.
bool ClosingWaitsForLastFrame();

// Where closing must wait: returns once the compositor has answered the last frames of WINDOW
// (a top-level widget), what was pending drawn, or after a second without an answer (a
// minimised window may not be drawn; a window Qt counts as unexposed, its frame answered late,
// is waited for all the same). No user input is handled meanwhile. Called before
// a visible window is destroyed without being closed. Elsewhere it returns at once.
void WaitForLastFrame(QWidget* window);

// Where closing must wait: makes every top-level widget that closes (the window, a box, a tool
// tip, a menu) wait for its last frame first. Once for the application; calling it again changes
// nothing.
void WaitForLastFrameOnClose();

} // namespace app
