#pragma once

namespace city::competitions::contest {

/// The explanation of the residence's orders, also that of the contest factories: produce, complete, get points.
void info_button_action_callback();

} // namespace city::competitions::contest
