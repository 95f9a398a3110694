// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace app {

// The fonts the build carries as resources (":/fonts"), made known to Qt.
void AddBundledFonts();

} // namespace app
