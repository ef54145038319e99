#pragma once

namespace city {

class engine;

/// Makes the engine this game: registers every feature, each after those that it stands on.
void register_features(engine& host);

} // namespace city
