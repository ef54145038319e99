#pragma once

namespace city {

class engine;

/// The kinds of the craft buildings, their slots, and the ways into the production dialog.
void register_craft_objects(engine& host);

} // namespace city
