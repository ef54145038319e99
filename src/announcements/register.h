#pragma once

namespace city {

class engine;

void register_announcements(engine& host);

} // namespace city
