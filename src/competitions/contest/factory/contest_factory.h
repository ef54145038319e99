#pragma once

namespace city {
class engine;
}

namespace city::competitions {

/// The contest's factory and leisure building: their classes, bubbles, production and upgrade pages, and the window
/// that lists what a factory makes.
void register_contest_factory(engine& host);

} // namespace city::competitions
