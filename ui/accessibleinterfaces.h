// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ui {

// Installs, once for the program, the accessible interfaces of our own: the window as a window,
// the boxes with their text in one run of attributes and in the window's language, the window's
// labels left out while they show nothing, the message boxes as alerts whose text is their
// message. Everything else keeps Qt's.
void InstallAccessibleInterfaces();

} // namespace ui
