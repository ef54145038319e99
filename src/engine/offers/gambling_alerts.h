#pragma once

#include "support/types.h"

#include <optional>
#include <string>
#include <string_view>

namespace city {

class engine;

constexpr std::string_view chips_alert_dlg_name = "city_gambling_minigames_chips_allert_dlg";
constexpr std::string_view exchange_complete_dlg_name = "gambling_exchange_complete";

/// What a gambling mini-game hands its chips alert.
struct chips_alert_params {
    /// The background's colour index; none counts as 0.
    std::optional<int> get_chips_alert_color;
    /// The mini-game's add-chips action; may be empty.
    callback on_add_chips_pressed;
};

struct gambling_exchange_item {
    std::string material_name; ///< The material's picture.
    std::string chip_name;     ///< The chip's base picture.
    amount material_quantity = 0;
    amount chip_quantity = 0;
};

struct exchange_complete_params {
    gambling_exchange_item exchange_item;
};

/// The mini-games' side, for scenarios: the openers of the two windows, "city_gambling_minigames_chips_allert_dlg"
/// (`color=`; its add-chips action is the device's, `device_effects::on_add_chips_pressed`) and
/// "gambling_exchange_complete" (`material=`, `chip=`, `material_quantity=`, `chip_quantity=`).
void register_gambling_alerts(engine& host);

} // namespace city
