#pragma once

namespace city {

class engine;

void register_industry(engine& host);

} // namespace city
