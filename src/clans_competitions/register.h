#pragma once

namespace city {

class engine;

/// The competitions of clans: their manager with its commands and the HUD button.
void register_clans_competitions(engine& host);

} // namespace city
