#pragma once

namespace city {
class engine;
}

namespace city::boosters {

class boosters_manager;

/// Gives each booster type that the current room offers a button on the quest panel, tagged "boosters_button_" and the
/// type, and a cell in the quest list.
void register_boosters_panel(engine& host, const boosters_manager& manager);

} // namespace city::boosters
