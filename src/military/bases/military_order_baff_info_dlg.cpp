/*
 * Breaks the military points of an order down into its own points, one bonus line for each
 * collection stage that raises them, and the total. The order, the collection and the controller
 * are all needed; without one of them the dialog gives up before its frame is loaded.
 */
#include "military/bases/military_order_baff_info_dlg.h"

#include "engine/collections/unique_building_controller.h"
#include "engine/engine.h"
#include "engine/model/object_info.h"
#include "engine/platform/formats.h"
#include "support/text.h"

namespace city::military {

void military_order_baff_info_dlg::on_init_dialog()
{
    if (!order)
        return give_up("order is nil");
    const unique_collection_info* collection = get_unique_collection_info(military_base_collection);
    if (!collection)
        return give_up("military_collection is empty");
    const unique_building_controller* controller = get_unique_building_controller();
    if (!controller)
        return give_up("unique_controller is empty");
    load_frame(get_order_name(*order));

    const format_service& formats = framework().formats();
    const amount points = order->raw_military_points;
    configure_baff_line(child("points_baff_line"), formats.format_digit_grouping(points));
    for (const object_info* stage : get_baff_stages(*collection, &unique_building_info::can_increase_military_points))
        add_bonus_line(*stage);
    // The total comes from the controller and is not added up from the lines, whose figures are
    // rounded for display.
    configure_baff_line(
        child("summ_baff_line"), formats.format_digit_grouping(controller->increase_military_points(points)));

    align_icons();
    fit_to_lines(child("points_baff_line"));
}

void military_order_baff_info_dlg::add_bonus_line(const object_info& stage)
{
    const double percent = stage.facet<unique_building_info>().military_points_increase;
    // Bonuses are taken from the raw points and do not compound. With 5 percent, 150 points give
    // 7.5, shown as +7.5, and 200 points give 10, shown as +10.
    const double bonus = static_cast<double>(order->raw_military_points) * percent / 100;
    const int decimals = bonus == std::floor(bonus) ? 0 : 1;

    const widget line = add_baff_line("military_order_baff_line", stage);
    configure_baff_line(line, fmt::format("+{:.{}f}", bonus, decimals));
    line.child("baff_1_percent").set_caption(fmt::format("(+{}%)", to_whole(percent)));
}

} // namespace city::military
