#pragma once

namespace city {
class engine;
}

namespace city::neighborhood {

/// The clan room: its building manager, object classes, windows, bubbles and top panel.
void register_room(engine& host);

} // namespace city::neighborhood
