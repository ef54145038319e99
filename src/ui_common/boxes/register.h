#pragma once

namespace city {

class engine;

/// The small windows that describe one object, prize, stage or contract.
void register_boxes(engine& host);

} // namespace city
