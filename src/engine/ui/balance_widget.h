#pragma once

#include "engine/ui/widget.h"

#include <string_view>

namespace city {

class layout_manager;

/// `ancient_coins` is an event's own currency: the picture "ancient_coins_image", the label "ancient_coins_label" and
/// the button "add_button".
enum class balance_composition { coins_and_gold, coins, gold, ancient_coins };

/// A weak handle to a "city_balance_widget": the player's money, in the labels "balance_coins" and "balance_gold".
/// It starts with what the player has and shows it again whenever the state changes; an event's currency is the
/// window's to show.
class balance_widget : public widget {
public:
    using self = const balance_widget&;

    balance_widget() = default;
    /// A widget of another type gives a dead handle, and is a fault.
    explicit balance_widget(const widget& candidate);

    /// These two take effect with `layout_controls`. Without the standard size the counters share the widget's width.
    self set_composition(balance_composition composition) const;
    self set_use_standart_size(bool use) const;
    self layout_controls() const;

    self update_coins(amount coins) const;
    self update_bucks(amount gold) const;
    self set_ancient_coins_image(std::string_view texture_name) const;
    self set_ancient_coins_label(amount count) const;
    self set_add_button_callback(callback action) const;
};

void register_balance_widget(layout_manager& layouts);

} // namespace city
