/*
 * Declares the order board's registration; a forward-declared engine suffices for the reference.
 */
#pragma once

namespace city {
class engine;
}

namespace city::craft {

void register_order_board(engine& host);

} // namespace city::craft
