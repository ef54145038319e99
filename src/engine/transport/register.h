#pragma once

namespace city {

class engine;

/// The engine's side of transport: the research book, the transport window, the depots and the windows they open.
void register_engine_transport(engine& host);

} // namespace city
