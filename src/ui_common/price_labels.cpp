/*
 * Fills the price into a translated text first, then hands the text to the label together with the
 * currency's icon.
 */
#include "ui_common/price_labels.h"

#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/platform/strings.h"

namespace city {

void show_tarvbucks_text(const widget& label, std::string_view text)
{
    label.set_label_data({ui_utils::get_texture_name("price_bucks_icon")}, text);
}

void show_coins_text(const widget& label, std::string_view text)
{
    label.set_label_data({ui_utils::get_texture_name("price_coin_icon")}, text);
}

void show_force_price(const widget& label, amount price, std::string_view default_text)
{
    // Only `value` is replaced here: a price of 5 turns the default text into "Force {tb_icon}5",
    // and the field that remains is left for the icon.
    const std::string text = tr("*CityMilitaryProductionDlgForceForLable", default_text);
    show_tarvbucks_text(label, replace_field(text, "value", price));
}

void show_sale_price(const widget& label, amount coins)
{
    const std::string text = tr("*CitySellForCoinsIconText", "Sell for {coins_icon} {coins_value}");
    show_coins_text(label, replace_field(text, "coins_value", coins));
}

} // namespace city
