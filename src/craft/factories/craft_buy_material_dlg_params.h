#pragma once

#include "craft/factories/missing_materials.h"

#include <functional>
#include <string_view>

namespace city::craft {

constexpr std::string_view craft_buy_material_dlg_name = "craft_buy_material_dlg";

/// Each of them ends the dialog, and is harmless once it has ended.
struct buy_material_callbacks {
    callback complete_callback;
    callback error_callback;
    callback finally_callback;
};

struct craft_buy_material_dlg_params {
    missing_materials missing_material_vector;
    amount buy_cost = 0;
    /// The player has agreed to pay: the opener sends its command.
    std::function<void(const buy_material_callbacks& callbacks)> on_action_callback;
    /// What the opener's command takes now, by its own computation. Where it has risen above `buy_cost`, the Yes sends
    /// nothing and the window shows the new price: the player agreed to less.
    std::function<amount()> price_now;
    /// What the opener's action lacks now, by its own computation: the window follows it as the storage changes (a
    /// refusal elsewhere, an answer), and shows `price_now` with it.
    std::function<missing_materials()> missing_now;
};

} // namespace city::craft
