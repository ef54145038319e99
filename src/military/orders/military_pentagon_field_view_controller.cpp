/*
 * Mirrors the military board on the headquarters of the field. For each of the nine monitor cells
 * cell_status picks one of three states, and parse_orders_done switches the cell's drawings to
 * match. If at least one cell is ready, the building gets a status image as well.
 */
#include "military/orders/military_pentagon_field_view_controller.h"

#include "engine/military/military_headquarters.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/platform/device.h"

namespace city::military {
namespace {

constexpr int monitor_cell_count = 9;
constexpr std::string_view status_empty = "empty";
constexpr std::string_view status_normal = "normal";
constexpr std::string_view status_ready = "ready";

void set_status_image(game_object& headquarters, const std::string& image)
{
    auto* building = dynamic_cast<vorn_military_pentagon*>(&headquarters.scripting_object());
    // An unchanged image is left alone, so repeated calls don't refresh the building.
    if (!building || building->custom_status_image == image)
        return;
    building->custom_status_image = image;
    building->update_status_image();
}

} // namespace

void military_pentagon_field_view_controller::parse_orders_done()
{
    game_object* headquarters = field().find_object_by_quest_tag("military_pentagon_buildsite");
    if (!headquarters)
        return;

    bool is_any_ready = false;
    for (int index = 0; index < monitor_cell_count; ++index) {
        const std::string_view shown = cell_status(index);
        is_any_ready |= shown == status_ready;
        // The other two drawings are switched off in the same pass: when index 0 is ready,
        // cell_1_ready goes on while cell_1_empty and cell_1_normal go off.
        for (const std::string_view status : {status_empty, status_normal, status_ready})
            headquarters->set_drawing_enabled(fmt::format("cell_{}_{}", index + 1, status), status == shown);
    }
    set_status_image(*headquarters, is_any_ready ? hdpi_texture_name("military_base_monitor_babl") : "");
}

std::string_view military_pentagon_field_view_controller::cell_status(int index) const
{
    const military_order* order = native_military_board->board_order(index);
    if (!order || !game().is_own_field())
        return status_empty;
    // Deleted orders and emptied positions count as normal, even if is_full holds for them.
    return order->is_undef_time() && !order->is_empty && order->is_full() ? status_ready : status_normal;
}

} // namespace city::military
