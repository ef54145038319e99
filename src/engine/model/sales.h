#pragma once

#include "support/types.h"

namespace city {

class city_data;
class game_clock;

/// What a sale offers.
struct sale_info {
    std::string sale_type; ///< Such as "neighborhood_items".
    std::string name;
};

/// A sale of the shop, between its start and end in server seconds.
struct shop_sale {
    sale_info info;
    std::int64_t start_time = 0;
    std::int64_t end_time = 0;

    const sale_info& get_sale_info() const { return info; }
    /// Seconds to the end; 0 once it has ended.
    std::int64_t get_remaning_time() const;
    bool is_started() const;
};

/// The engine's sales manager. The sample city's "sales" sections fill it, with `starts_in` and `ends_in` in seconds
/// from the engine's start.
class sales_manager {
public:
    sales_manager(const city_data& data, const game_clock& clock);

    /// The sales that have not ended, in the order they were added.
    std::vector<const shop_sale*> get_active_sales() const;
    void add_sale(shop_sale sale) { m_sales.push_back(std::move(sale)); }
    /// Looks at every sale again, as after a change of what the player may buy. Traced as "update_all_sales".
    void update_all_sales() const;

private:
    std::vector<shop_sale> m_sales;
};

} // namespace city
