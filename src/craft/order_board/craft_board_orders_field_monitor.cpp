/*
 * Turns what the board's cells hold into the terminal's artwork. `update_tv_state` walks the
 * cells, `cell_status` picks one of three words for each, and `set_tv_cell_status` lights the
 * matching drawing. On the way it gathers whether some cell is ready, which decides the image over
 * the building.
 */
#include "craft/order_board/craft_board_orders_field_monitor.h"

#include "craft/order_board/craft_board_order_checks.h"
#include "craft/order_board/craft_board_orders_manager.h"
#include "engine/craft/custom_status.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/platform/device.h"

namespace city::craft::craft_field_monitor {
namespace {

constexpr std::string_view status_empty = "empty";
constexpr std::string_view status_normal = "normal";
constexpr std::string_view status_ready = "ready";

// Off the player's own field the order is not even looked up, so each cell reads as empty. An
// order that is found but fails the completion check counts as normal.
std::string_view cell_status(const craft_orders_manager& board, int index)
{
    const bool is_mine = game().get_country_owner() == vorn_country_owner_me;
    const std::optional<board_order> order = is_mine ? board.get_order(index) : std::nullopt;
    return !order ? status_empty : check_order_fully_completed(*order) ? status_ready : status_normal;
}

/// The art numbers the cells from 1.
void set_tv_cell_status(game_object& building, int index, std::string_view shown)
{
    // Each status is set, not just the new one, so that the former drawing goes out: index 0
    // turned ready disables cell_1_empty and cell_1_normal and enables cell_1_ready.
    for (const std::string_view status : {status_empty, status_normal, status_ready})
        building.set_drawing_enabled(fmt::format("cell_{}_{}", index + 1, status), status == shown);
}

void set_status_image(game_object& building, bool has_ready_order)
{
    const std::string image = has_ready_order ? hdpi_texture_name("military_base_monitor_babl") : "";
    auto* status = building.facet<custom_status>();
    // The exchange stores the new name and yields the old one, so textures are reloaded only when
    // the name differs.
    if (status && std::exchange(status->custom_status_image, image) != image)
        reload_textures(building);
}

} // namespace

void update_tv_state()
{
    const craft_orders_manager* board = find_board_orders_manager();
    if (!board)
        return;
    const int cells_count = board->get_cells_count();
    game_object* building = field().find_object_by_quest_tag("airport_terminal");
    if (!building)
        return;

    bool has_ready_order = false;
    for (int index = 0; index < cells_count; ++index) {
        const std::string_view status = cell_status(*board, index);
        set_tv_cell_status(*building, index, status);
        has_ready_order |= status == status_ready;
    }
    set_status_image(*building, has_ready_order);
}

} // namespace city::craft::craft_field_monitor
