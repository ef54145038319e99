#pragma once

namespace city {
class engine;
}

namespace city::new_year {

/// The seasonal event's window, its pages and their companions.
void register_event_window(engine& host);

} // namespace city::new_year
