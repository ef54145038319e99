#pragma once

namespace city::furniture {

/// The four steps of the furniture chain, from the painting workshop's information button.
void info_button_action_callback();

} // namespace city::furniture
