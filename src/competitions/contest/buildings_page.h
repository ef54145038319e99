#pragma once

#include "competitions/event_pages/event_page.h"
#include "engine/model/object_info.h"

#include <string>
#include <vector>

namespace city {
class vorn_command;
}

namespace city::competitions::contest {

/// Whether the city can take the item's use of water and of power; a use that reaches the maximum exactly is short.
struct water_and_power {
    bool is_water_enough = false;
    bool is_power_enough = false;
};
water_and_power check_water_and_power(const object_info& item);
/// Why the purchase ("create") does not place an item of the running contest's shop now: the water and power that the
/// shop asks of it. Empty for any other type.
std::string contest_shop_refusal(const object_info& item);
/// The purchase that the shop's and the promo's placement sends for the item.
vorn_command contest_purchase(const object_info& item);

/// The contest's shop: its factories and other buildings in a carousel, each bought through the engine's placement
/// where the purchase's rules would take it, with the counts of both kinds against their limits.
class factories_competition_buildings_page final : public event_page {
public:
    void on_buildings_page_timer();
    void on_page_timer(millis /*tick*/) override { on_buildings_page_timer(); }
    void clear() override { m_factory_info = {}; }

private:
    widget init_page(const event_page_args& args) override;

    void read_items();
    void show_counters() const;
    widget create_cell(const widget& carousel, int index, const rectangle& rect);
    void on_buy(int position);
    void purchase(const object_info& item) const;
    void show_factory_info(int position);
    const object_info* item(int position) const;

    std::vector<const object_info*> m_items;
    window m_factory_info;
};

} // namespace city::competitions::contest
