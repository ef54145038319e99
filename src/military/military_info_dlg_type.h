#pragma once

namespace city::military {

/// The kinds of the military information window.
enum class military_info_dlg_type { order = 1, factory = 2, base = 3 };

} // namespace city::military
