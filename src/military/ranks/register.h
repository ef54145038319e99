/*
 * Declares the entry point that registers the windows of the ranks.
 */
#pragma once

namespace city {
class engine;
}

namespace city::military {

void register_ranks(engine& host);

} // namespace city::military
