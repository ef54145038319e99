#pragma once

namespace city {
class engine;
}

namespace city::competitions {

/// The windows of location events and their pages.
void register_event_pages(engine& host);

} // namespace city::competitions
