/*
 * Fills the bubble over a military base with its name, a fullness bar, and buttons for the
 * warehouse and the upgrade, plus a bonus row once the player's level reaches that of the base
 * collection. Availability is worked out once and decides both the layout and whether the bonus
 * row is filled, so the two always agree.
 */
#include "military/bases/military_base_bubble.h"

#include "core/bubble_stack.h"
#include "core/string_extensions.h"
#include "core/upgrade_caption.h"
#include "engine/collections/unique_building_controller.h"
#include "engine/collections/unique_collections.h"
#include "engine/engine.h"
#include "engine/military/military_base.h"
#include "engine/military/military_production.h"
#include "engine/model/game.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/scene/metro_style_dialog.h"

namespace city::military {
namespace {

constexpr double section_spacing = 5;

bool is_collection_available()
{
    const unique_collection_info* collection = get_unique_collection_info(military_base_collection);
    // The boundary is inclusive: a collection of level 12 is hidden at level 11 and available at
    // level 12. A missing collection counts as unavailable.
    return collection && collection->level <= game().level;
}

std::string compact(amount number)
{
    return framework().formats().format_digit_compact(number);
}

} // namespace

void military_base_bubble::set_content()
{
    const bool has_bonus = is_collection_available();
    load_content(has_bonus ? "military_base_buff_bubble" : "military_base_bubble");
    const game_object* object = get_object();
    if (!object)
        return;

    bubble_stack stack(view(), section_spacing);
    stack.add(child("caption")).set_caption(object->info().stage_name());
    stack.add(child("background")).show();
    fill_progress(military_base(*object));
    stack.add(child("warehouse_button")).set_action(opens_page(military_base_warehouse));
    if (has_bonus)
        fill_bonus(stack.add(child("bonus")));

    // The action is attached first, and the button is then taken out again for an object whose
    // produce list is empty.
    const widget upgrade = child("upgrade_button").set_action(opens_page(metro_style_upgrade_page));
    if (object->info().produce.empty())
        stack.remove(upgrade);
}

void military_base_bubble::fill_progress(const military_base& base) const
{
    const amount count = base.arms_count();
    const amount capacity = base.arms_capacity();
    // The layout has two bars, and only the one that fits the state is shown here. For 30 arms of
    // 50, the "progress" bar gets the range 0 to 50 and stands at 30.
    const widget bar = child(base.is_full() ? "max_progress" : "progress").show();
    bar.set_range(0, static_cast<double>(capacity)).set_pos(static_cast<double>(count));

    const std::string text = tr("*CityMilitaryBaseProgressLabel", "{value1}/{value2}");
    child("progress_label")
        .set_caption(replace_fields(text, {{"value1", compact(count)}, {"value2", compact(capacity)}}));
}

void military_base_bubble::fill_bonus(const widget& bonus) const
{
    // Without a controller the value keeps the caption it has from the layout, while the
    // information button below works regardless.
    if (const unique_building_controller* controller = get_unique_building_controller())
        bonus.child("value").set_caption("+" + compact(controller->get_military_base_capacity()));
    bonus.child("info_btn").set_action([this] {
        // The object is asked for again at the moment of the click, since the base seen while
        // filling the bubble may be gone by then.
        if (const game_object* base = get_object())
            show_military_base_buff_info_dlg(*base);
    });
}

callback military_base_bubble::opens_page(std::string_view page_name) const
{
    // The page name is copied into the callback, which runs after the caller's string_view may
    // have ended. The bubble itself is captured by pointer, so it has to outlive the callback.
    return [this, params = vorn_action_params{std::string(page_name)}] { use_action(action_show_metro_style, params); };
}

} // namespace city::military
