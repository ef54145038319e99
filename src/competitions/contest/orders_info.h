#pragma once

#include "engine/scene/info_script.h"

#include <string_view>

namespace city::competitions::contest {

/// The explanation of the residence's orders, also that of the contest factories: produce, complete, get points.
void info_button_action_callback();

/// The information button of a contest factory's building window, which explains the orders.
class factories_competition_orders_info_dlg final : public info_script {
public:
    static constexpr std::string_view name = "factories_competition_orders_info_dlg";

private:
    void info_button_action_callback(int /*room_id*/) override { contest::info_button_action_callback(); }
};

} // namespace city::competitions::contest
