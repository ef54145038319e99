#pragma once

#include "ui_common/sell_alert_dlg.h"

#include <string>
#include <string_view>

namespace city::craft {

/// The shed's sale window: the shared sale window with its own layout and text.
constexpr std::string_view craft_products_sell_alert_dlg_name = "craft_products_sell_alert_dlg";
constexpr sell_alert_look craft_products_sell_alert_look{
    craft_products_sell_alert_dlg_name, "*CraftWarehouseSellText", "Sell \"{name}\"", "name"};

/// A count of goods, as the shed writes it.
inline std::string counter_text(amount count)
{
    return sale_counter_text(count);
}

} // namespace city::craft
