/*
 * Gives the shared warehouse bubble its craft layout, the code of the shed page and the fill to
 * show.
 */
#include "craft/shed/craft_warehouse_bubble.h"

#include "craft/craft_manager.h"
#include "craft/craft_utils.h"
#include "craft/shed/craft_warehouse_page.h"

namespace city::craft {

craft_warehouse_bubble::craft_warehouse_bubble()
    : warehouse_bubble("craft_warehouse_bubble", craft_warehouse_page::code)
{
}

// The shed passed in is not needed, because the manager supplies the fill.
std::optional<storage_fill> craft_warehouse_bubble::read_fill(const game_object& /*shed*/) const
{
    return craft_utils::get_craft_manager().get_shed_fill();
}

} // namespace city::craft
