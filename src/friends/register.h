#pragma once

namespace city {

class engine;

/// The friends list's filter popup and the inbox of friends' requests.
void register_friends(engine& host);

} // namespace city
