#pragma once

namespace city {

class engine;

/// The windows, cells and hooks of the quest system.
void register_quest_dialogs(engine& host);

} // namespace city
