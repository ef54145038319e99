#pragma once

#include "engine/ui/widget.h"

#include <string_view>

/// Labels that show a price beside the icon of its currency.
namespace city {

/// The text has its price filled in already; the icon takes the place of the field that is left.
void show_tarvbucks_text(const widget& label, std::string_view text);
void show_coins_text(const widget& label, std::string_view text);

/// For the button that ends a wait. The last argument stands in for a text that is not loaded.
void show_force_price(const widget& label, amount price, std::string_view default_text = "Force {tb_icon}{value}");
/// For the button that sells a stored item.
void show_sale_price(const widget& label, amount coins);

} // namespace city
