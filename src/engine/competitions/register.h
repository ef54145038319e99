#pragma once

namespace city {

class competition_scripting_hooks;
class engine;

/// The engine's side of the competitions, around the game's competition manager.
void register_engine_competitions(engine& host, competition_scripting_hooks& manager);

} // namespace city
