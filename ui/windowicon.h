// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace ui {

// The window's icon, a fraction one half: drawn, not decoded, so that showing the window loads
// no image reader. The desktop's copy of the same picture is packaging's SVG.
QIcon WindowIcon();

} // namespace ui
