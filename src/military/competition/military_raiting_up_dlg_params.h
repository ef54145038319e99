#pragma once

#include "support/types.h"

#include <optional>
#include <string_view>

namespace city::military {

/// Shows the player overtaking a rival in the military top.
constexpr std::string_view military_raiting_up_dlg_name = "military_raiting_up_dlg";

struct military_raiting_up_dlg_params {
    std::optional<amount> old_military_competition_rating; ///< The player's points before the order.
};

} // namespace city::military
