#pragma once

namespace city {

class engine;

/// The chests with surprises: the manager with its commands and drop hook, and the quest panel's chest button.
void register_chests(engine& host);

} // namespace city
