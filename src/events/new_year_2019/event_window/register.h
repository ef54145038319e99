#pragma once

namespace city {
class engine;
}

namespace city::new_year_2019 {

constexpr std::string_view new_year_2019_event_dlg_name = "new_year_2019_event_dlg";

/// The seasonal event's window, its pages and their companions.
void register_event_window(engine& host);

} // namespace city::new_year_2019
