#pragma once

#include <string_view>

namespace city {
class engine;
}

namespace city::competitions {

/// The window that shows what a contest factory is and what it produces.
constexpr std::string_view competition_factory_info_dlg_name = "competition_factory_info_dlg";

/// The contest's factory and leisure building: their classes, bubbles, production and upgrade pages, and the window
/// that lists what a factory makes.
void register_contest_factory(engine& host);

} // namespace city::competitions
