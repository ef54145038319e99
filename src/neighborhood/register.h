#pragma once

namespace city {

class engine;

/// The clans: their manager, their commands and their windows.
void register_neighborhood(engine& host);

} // namespace city
