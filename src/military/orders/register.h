#pragma once

namespace city {
class engine;
}

namespace city::military {

/// The headquarters with its board of orders.
void register_orders(engine& host);

} // namespace city::military
