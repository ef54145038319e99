/*
 * Feeds the shared warehouse bubble with the seasonal warehouse's name, page and fill.
 */
#include "events/workshops/christmas_warehouse_bubble.h"

#include "engine/model/game_object.h"
#include "events/new_year_2019/new_year_2019_manager.h"
#include "events/new_year_2019/new_year_2019_utils.h"
#include "events/workshops/christmas_warehouse_capacity.h"

namespace city::new_year {
namespace {

constexpr std::string_view warehouse_page = "christmas_warehouse";

} // namespace

christmas_warehouse_bubble::christmas_warehouse_bubble() : warehouse_bubble(name, warehouse_page) {}

std::optional<storage_fill> christmas_warehouse_bubble::read_fill(const game_object& warehouse) const
{
    const new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager();
    if (!manager)
        return std::nullopt;
    // The two numbers come from different places: the stored count is summed from the storage,
    // while the manager gives the room still free, not the total size. With 30 stored and 20 free,
    // the warehouse has 50 places.
    return storage_fill{.stored = stored_toys_count(warehouse.info()), .free = manager->get_shed_capacity()};
}

} // namespace city::new_year
