#pragma once

namespace city {

class engine;

/// The train's action `action_show_new_snowville_railway_progress` opens the station rewards window
/// "new_snowville_railroad_rewards_dlg".
void register_engine_new_snowville(engine& host);

} // namespace city
