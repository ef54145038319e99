#pragma once

namespace city {

class engine;

void register_ui_common(engine& host);

} // namespace city
