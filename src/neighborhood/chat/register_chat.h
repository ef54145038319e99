#pragma once

namespace city {
class engine;
}

namespace city::neighborhood {

/// The clan chat's manager, plugged in for the neighborhood manager to drive.
void register_chat(engine& host);

} // namespace city::neighborhood
