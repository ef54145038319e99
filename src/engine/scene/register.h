#pragma once

namespace city {

class engine;

/// The engine's own object kinds, actions, bubble and building window.
void register_scene(engine& host);

} // namespace city
