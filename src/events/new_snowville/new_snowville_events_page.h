#pragma once

namespace city {
class engine;
}

namespace city::new_snowville {

/// The quests tab of the village's event window: the page of sub-events in the village's look, which chooses its
/// sub-event again on every refresh and takes the player to the room's focus object.
void register_new_snowville_events_page(engine& host);

} // namespace city::new_snowville
