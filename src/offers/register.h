#pragma once

namespace city {

class engine;

void register_offers(engine& host);

} // namespace city
