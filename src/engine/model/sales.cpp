#include "engine/model/sales.h"

#include "engine/city_data.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/model/game.h"

namespace city {

std::int64_t shop_sale::get_remaning_time() const
{
    return std::max<std::int64_t>(0, end_time - game().get_server_time_sec());
}

bool shop_sale::is_started() const
{
    return game().get_server_time_sec() >= start_time;
}

sales_manager::sales_manager(const city_data& data, const game_clock& clock)
{
    const std::int64_t now = clock.server_time() / ms_per_second;
    for (const auto& section : data.sections("sales"))
        for (const json_view entry : section.content.elements())
            m_sales.push_back({{entry["sale_type"].text(), entry["name"].text()}, now + entry["starts_in"].integer(),
                now + entry["ends_in"].integer()});
}

std::vector<const shop_sale*> sales_manager::get_active_sales() const
{
    std::vector<const shop_sale*> active;
    for (const shop_sale& sale : m_sales)
        if (sale.get_remaning_time() > 0)
            active.push_back(&sale);
    return active;
}

void sales_manager::update_all_sales() const
{
    trace("update_all_sales");
}

} // namespace city
