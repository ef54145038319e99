#pragma once

namespace city {

class engine;

/// The windows that show gifts and awards.
void register_gifts(engine& host);

} // namespace city
