/*
 * Holds the running and coming sales, and the configurations from which new ones are started. The
 * constructor reads both from the city data; start_sale later copies a configuration into m_sales
 * under the next serial. Whether a sale has started or is over is worked out from the server time
 * at each question, so an ended sale is filtered out, not removed.
 */
#include "engine/model/sales.h"

#include "engine/city_data.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/model/bounds.h"
#include "engine/model/game.h"
#include "engine/model/journal.h"
#include "engine/platform/effects.h"

#include <cstdlib>

namespace city {

const name_map<sale_buy_info>* sale_info::get_buy_objects_set(int index) const
{
    return index >= 0 && index < get_buy_objects_set_count() ? &buy_objects_sets[index] : nullptr;
}

amount sale_info::get_buy_objects_set_price(int index) const
{
    // Costs count by their absolute value, so terms of -30 and 20 make 50. An index out of range
    // gives 0.
    amount price = 0;
    if (const name_map<sale_buy_info>* set = get_buy_objects_set(index))
        for (const auto& [type_name, terms] : *set)
            price = bounded_sum(price, std::abs(terms.cost_buy_real));
    return price;
}

double shop_sale::get_remaning_time() const
{
    // Held at 0 once the end has passed. Before the start it counts to the end as well, not to the
    // start.
    return to_seconds(std::max<millis>(0, end_time - game().get_server_time_msec()));
}

bool shop_sale::is_started() const
{
    return game().get_server_time_msec() >= start_time;
}

namespace {

sale_info parse_sale_info(json_view entry)
{
    sale_info info{entry["sale_type"].text(), entry["name"].text(), entry["id"].integer(), {}};
    for (const json_view set : entry["buy_objects_sets"].elements()) {
        name_map<sale_buy_info>& terms = info.buy_objects_sets.emplace_back();
        for (const auto& [type_name, term] : set.members())
            terms.emplace(type_name, sale_buy_info{term["discount"].number(), term["cost_buy_real"].integer()});
    }
    return info;
}

} // namespace

sales_manager::sales_manager(const city_data& data, const game_clock& clock) : m_clock(clock)
{
    // Read once, so that entries with equal offsets start and end together. The offsets are
    // seconds from this moment: 60 becomes now + 60000.
    const millis now = clock.server_time();
    kept_map<std::int64_t, shop_sale>::map_type configured;
    for (const auto& section : data.sections("sales"))
        for (const json_view entry : section.content.elements())
            configured[m_next_sale++] = {parse_sale_info(entry), now + entry["starts_in"].integer() * ms_per_second,
                now + entry["ends_in"].integer() * ms_per_second};
    // The serials go on from here in start_sale, so a started sale does not overwrite a configured
    // one.
    m_sales = kept_map<std::int64_t, shop_sale>("the running sales", as_it_was{}, std::move(configured));
    for (const auto& section : data.sections("sale_configs"))
        for (const json_view entry : section.content.elements())
            m_configs.push_back(parse_sale_info(entry));
}

const sale_info* sales_manager::get_sale(std::string_view name) const
{
    // The first configuration wins where several share a name. The pointer leads into m_configs.
    const auto found = std::ranges::find(m_configs, name, &sale_info::name);
    return found == m_configs.end() ? nullptr : &*found;
}

bool sales_manager::is_active_sale(std::string_view name) const
{
    return std::ranges::any_of(m_sales, [name](const auto& each) {
        const shop_sale& sale = each.second;
        return sale.info.name == name && sale.is_started() && sale.get_remaning_time() > 0;
    });
}

bool sales_manager::start_sale(std::string_view name, millis start_time, millis length)
{
    const sale_info* info = get_sale(name);
    if (!info)
        return false;
    // The sale gets its own copy of the terms. A start of 1000 and a length of 500 end it at 1500,
    // and the same name can be entered again under another serial.
    m_sales.set(m_next_sale++, {*info, start_time, start_time + length});
    return true;
}

std::vector<const shop_sale*> sales_manager::get_active_sales() const
{
    std::vector<const shop_sale*> active;
    // Goes by the remaining time alone, so a sale yet to start is listed too. The pointers lead
    // into m_sales and are good only while its entries stay.
    for (const auto& [serial, sale] : m_sales)
        if (sale.get_remaning_time() > 0)
            active.push_back(&sale);
    return active;
}

void sales_manager::update_all_sales() const
{
    game().journal().redraw("the sales", [] { effects().update_all_sales(); });
}

} // namespace city
