/*
 * Declares the call that adds the mine event to an engine.
 */
#pragma once

namespace city {
class engine;
}

namespace city::santa_stash {

void register_santa_stash(engine& host);

} // namespace city::santa_stash
