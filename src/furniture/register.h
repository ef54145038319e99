#pragma once

namespace city {

class engine;

void register_furniture(engine& host);

} // namespace city
