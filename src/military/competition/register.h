/*
 * Declares the call that plugs the competition dialogs into an engine.
 */
#pragma once

namespace city {
class engine;
}

namespace city::military {

void register_competition(engine& host);

} // namespace city::military
