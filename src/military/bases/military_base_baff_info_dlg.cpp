/*
 * Builds the window that explains a base's capacity: the stage's own figure, one line for each
 * collection building that raises it, and the sum. It needs both the base object and the military
 * base collection, and gives up before loading any layout if either is missing.
 */
#include "military/bases/military_base_baff_info_dlg.h"

#include "engine/engine.h"
#include "engine/military/military_base.h"
#include "engine/model/bounds.h"
#include "engine/model/field.h"
#include "engine/platform/formats.h"

namespace city::military {
namespace {

void show_value(const widget& line, amount value, std::string prefix = "")
{
    line.child("baff_1_value").set_caption(prefix + framework().formats().format_digit_grouping(value));
}

} // namespace

void military_base_baff_info_dlg::on_init_dialog()
{
    const game_object* base = find_object(object);
    if (!base)
        return give_up("object is nil");
    const unique_collection_info* collection = get_unique_collection_info(military_base_collection);
    if (!collection)
        return give_up("military_base_collection is empty");
    load_frame(base->info().description);

    amount total = base->info().facet<military_stage_info>().arms_capacity;
    show_value(child("capacity_baff_line"), total);
    for (const object_info* stage : get_baff_stages(*collection, &unique_building_info::can_increase_military_base)) {
        const amount bonus = to_whole(stage->facet<unique_building_info>().military_base_increase);
        total = bounded_sum(total, bonus);
        show_value(add_baff_line("military_base_baff_line", *stage), bonus, "+");
    }
    show_value(child("summ_baff_line"), total);
    // Fitting comes last because the window's size depends on the bonus lines added in the loop.
    fit_to_lines(child("capacity_baff_line"));
}

} // namespace city::military
