#pragma once

#include "engine/scene/custom_action.h"

namespace city::new_year {

/// The show action of the location's quest goals: the goal's parameter names the window ("chest_and_keys",
/// "boosters", "orders_desc" or "event_dlg"); any other opens nothing.
class show_new_year_2019_dialogs final : public custom_action_script {
public:
    void show_action() override;
};

} // namespace city::new_year
