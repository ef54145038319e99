#pragma once

namespace city {

class engine;

/// The engine's own widget types and windows, and the HUD.
void register_ui(engine& host);

} // namespace city
