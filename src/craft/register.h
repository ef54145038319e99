#pragma once

namespace city {

class engine;

void register_craft(engine& host);

} // namespace city
