#pragma once

#include "engine/model/kept_record.h"

#include "support/types.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {

class city_data;
class game_clock;

/// A sale's terms for one type: the fraction off (0.3 for 30 per cent) and the price in tarvbucks.
struct sale_buy_info {
    double discount = 0;
    amount cost_buy_real = 0;
};

/// What a sale offers.
struct sale_info {
    std::string sale_type; ///< Such as "neighborhood_items".
    std::string name;
    std::int64_t id = 0;
    /// Each set maps type names to their terms.
    std::vector<name_map<sale_buy_info>> buy_objects_sets;

    int get_buy_objects_set_count() const { return static_cast<int>(buy_objects_sets.size()); }
    /// From 0; null outside.
    const name_map<sale_buy_info>* get_buy_objects_set(int index) const;
    /// What buying the set takes, in tarvbucks: it is bought whole, each of its types at its price. 0 outside.
    amount get_buy_objects_set_price(int index) const;
};

/// A sale of the shop, between its start and end in server milliseconds: a sale may end on a fraction of a second.
struct shop_sale {
    sale_info info;
    millis start_time = 0;
    millis end_time = 0;

    const sale_info& get_sale_info() const { return info; }
    /// Seconds to the end, with their fraction; 0 once it has ended.
    double get_remaning_time() const;
    bool is_started() const;
};

/// The engine's sales manager. The sample city's "sales" sections fill it, with `starts_in` and `ends_in` in seconds
/// from the engine's start; its "sale_configs" sections, with entries of the same form and no times, are the sales
/// that the server may start later.
class sales_manager {
public:
    sales_manager(const city_data& data, const game_clock& clock);

    /// The configuration of a sale that may be started; null for a name that has none.
    const sale_info* get_sale(std::string_view name) const;
    /// A sale of that name has started and not ended.
    bool is_active_sale(std::string_view name) const;
    /// The configured sale starts at the server time given and runs for the length given; false for a name without
    /// configuration.
    bool start_sale(std::string_view name, millis start_time, millis length);

    /// The sales that have not ended, in the order they were added.
    std::vector<const shop_sale*> get_active_sales() const;
    void add_sale(shop_sale sale) { m_sales.set(m_next_sale++, std::move(sale)); }
    /// Looks at every sale again, as after a change of what the player may buy. The device shows it (`device_effects`).
    void update_all_sales() const;

private:
    /// In the order they were added: a refused start takes back its own sale alone.
    kept_map<std::int64_t, shop_sale> m_sales{"the running sales"};
    std::int64_t m_next_sale = 0;
    std::vector<sale_info> m_configs;
    const game_clock& m_clock;
};

} // namespace city
