#pragma once

namespace city {

class engine;

void register_ads(engine& host);

} // namespace city
