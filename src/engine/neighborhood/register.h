#pragma once

namespace city {

class engine;

/// The engine's side of the clans and of what their quests count, which the engine registers once: the clan
/// buildsites and the classes that the quest goals tell apart, the global stations' trains, and the clan room's rules
/// for purchases.
void register_engine_neighborhood(engine& host);

} // namespace city
