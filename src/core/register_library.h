#pragma once

namespace city {

class engine;

/// The shared library's own modules: the message box and the sound maps.
void register_library(engine& host);

} // namespace city
