#pragma once

namespace city {

class engine;

/// The clan quests with their commands and goal counting, and the order slots of the order houses.
void register_quests(engine& host);

} // namespace city
