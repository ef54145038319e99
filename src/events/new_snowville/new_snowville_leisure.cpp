#include "events/new_snowville/new_snowville_leisure.h"

#include "competitions/event_parts/leisure_rewards.h"
#include "core/ui_utils.h"
#include "engine/commands/local_state.h"
#include "engine/engine.h"
#include "engine/model/object_factory.h"
#include "engine/model/shop_picture.h"
#include "engine/module.h"
#include "engine/platform/formats.h"
#include "engine/scene/object_classes.h"
#include "engine/scene/upgrade_rules.h"

namespace city::new_snowville {
namespace {

constexpr std::string_view class_name = "new_snowville_leisure";

/// A plate inside "after" with its "label" and "image".
void show_plate(const widget& plate, std::string_view text, std::string_view picture)
{
    if (!plate)
        return;
    plate.show();
    plate.find_child("label").set_caption(text);
    ui_utils::set_picture(plate.find_child("image"), picture);
}

} // namespace

new_snowville_leisure::new_snowville_leisure()
    : tool_leisure(
          {.bubble = "new_snowville_leisure_bubble", .drop_status = "lost_island_leisure_drop_status"}, class_name)
{
}

std::string new_snowville_leisure::get_action_sound(vorn_action action)
{
    return action == action_clean ? "new_snowville_leisure_clean" : "";
}

std::optional<object_next_state> new_snowville_leisure::get_object_next_state(vorn_object_state /*state*/)
{
    return object_next_state{.state = object_state_standby, .timeout = 0};
}

std::string new_snowville_leisure::get_status_image_path_impl(int /*subobject*/)
{
    if (!info().produce.empty())
        return "status_ready_to_build";
    return can_clean(native().object_state) ? "lost_island_leisure_drop_status" : "";
}

bool new_snowville_leisure::fill_bubble_content_me(bubble_descriptor& bubble)
{
    bubble.lua_script_name = "new_snowville_leisure_bubble";
    return true;
}

bool new_snowville_leisure::local_proc_on_replace(local_state& state, delegate_obj_info& services)
{
    const object_info& arrived = apply_arrival_drop(
        state, services, "[new_snowville_leisure local_proc_on_replace] local_proc_on_replace: object_info is null");
    event_parts::fly_arrival_drop_later(arrived.get_drop_action_rolls("on_replace"), arrived, class_name);
    return true;
}

void new_snowville_leisure_upgrade::fill_half(
    const object_info& stage, std::string_view suffix, std::optional<int> stage_number)
{
    const auto part = [&](std::string prefix) { return find_child(prefix.append(suffix)); };
    ui_utils::set_picture(part("build_image_"), ui_utils::get_device_texture_name(stage.shop_image_path));
    part("build_label_").set_caption(stage.stage_name());
    if (object_stage_current_number && object_stage_next_number)
        part("number_text_").set_caption(to_text(stage_number.value_or(0)));
}

void new_snowville_leisure_upgrade::fill_next_stage(const object_info& next)
{
    std::string drop_name;
    amount drop_amount = 0;
    for (const vorn_reward_item& item : items_of(next.get_drop_action_rolls("on_replace"))) {
        drop_amount += item.min_quantity;
        drop_name = item.type_name;
    }
    const widget after = find_child("after");
    const widget coins = after.find_child("coins_widget");
    const widget chest = after.find_child("chest_widget");
    if (const object_info* drop = framework().object_factory().get_surrogate_object_info_by_type_name(drop_name)) {
        if (!get_produced_obj_info(next))
            return;
        show_plate(coins, fmt::format("+{}", drop_amount), shop_picture(*drop));
        coins.set_visible(drop_amount != 0);
        chest.hide();
        return;
    }
    if (next.abandoned_length <= 0)
        return;
    show_plate(
        chest, framework().formats().format_time_as_flash(to_seconds(next.abandoned_length)), "new_snowville_chest");
    coins.hide();
}

void register_new_snowville_leisure(engine& host)
{
    host.object_classes().add_class<new_snowville_leisure>(class_name);
    host.modules().add<event_parts::event_leisure_bubble>(
        "new_snowville_leisure_bubble", "new_snowville_leisure_bubble", true);
    host.modules().add<new_snowville_leisure_upgrade>("new_snowville_leisure_upgrade");
}

} // namespace city::new_snowville
