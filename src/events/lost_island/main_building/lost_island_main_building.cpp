/*
 * Runs the main building on the field, its bubble and its progress window. A tap on the building
 * and the bubble's button lead to the same scene action, which opens the window with the
 * building's id. The window finds the building by that id, turns its line of stages into a ladder
 * and hands it to the strip, which calls back decorate_cell to finish the cells. Applying material
 * is a separate path: on_state_changed schedules a storage command for one unit.
 */
#include "events/lost_island/main_building/lost_island_main_building.h"

#include "core/ui_utils.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/lost_island/main_building.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/object_classes.h"
#include "engine/scene/upgrade_rules.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/windows.h"
#include "support/containers.h"

namespace city::lost_island {
namespace {

// The countdown is refreshed at most once in this many milliseconds, however often on_timer is
// called.
constexpr millis countdown_period = 300;

const lost_island_main_building_info& stage_of(const object_info& info)
{
    return info.facet<lost_island_main_building_info>();
}

competitions::rank_ladder_look main_building_look(std::function<void(const widget&, int)> decorate)
{
    // The callback is moved into the look, so the strip holds it and can call it for its cells.
    return {
        .page_name = std::string(main_building_dlg_name),
        .cell_layout = "lost_island_main_building_cell",
        .scrolls_unreached = false,
        .animates_forward_scroll = true,
        .offers_takes = false,
        .last_reached_is_passed = true,
        .info_updates_counter = false,
        .decorate_cell = std::move(decorate),
    };
}

} // namespace

std::string main_building_stage_name(const object_info& stage)
{
    const std::string& own = stage_of(stage).progress_text;
    // Either way the caller gets a copy, so the name does not depend on the info staying alive.
    return own.empty() ? stage.description : own;
}

vorn_action lost_island_main_building::get_default_action(vorn_action_params*)
{
    // This action is bound to the dialog in register_lost_island_main_building; without that
    // binding a tap would open nothing.
    return action_show_lost_island_main_building_dlg;
}

bool lost_island_main_building::fill_bubble_content_me(bubble_descriptor& bubble)
{
    bubble.lua_script_name = main_building_bubble_name;
    return true;
}

void lost_island_main_building::on_state_changed()
{
    conlog("--- [lost_island_main_building] on_state_changed()");
    const object_info_provider& factory = framework().object_factory();
    // The first material that the storage command would take, one unit of it.
    for (const auto& [material, quantity] : materials_to_apply(*this, {}, 1)) {
        const object_info* info = factory.get_object_info_by_type_name(material);
        // A material that the factory does not know is passed over, so the next one in the list
        // gets its chance.
        if (!info)
            continue;
        // The command carries ids, type names and the current room, not pointers into the field,
        // so it does not depend on this object while it waits.
        vorn_command command = apply_item_from_barn_command("", id(), info->type_id, info->type_name, game().room_id);
        command.append_complete_callback([] { conlog("command apply_item_from_barn_command complete sucess"); });
        command.append_error_callback([] { conlog("command apply_item_from_barn_command complete error"); });
        framework().cmd_processor().schedule(std::move(command), 0);
        // Leaving after the first scheduled command keeps one call to one unit. Going on would
        // take a unit of each further material too.
        return;
    }
}

void lost_island_main_building_bubble::set_content()
{
    const game_object* building = get_object();
    // Without its object the bubble loads no content.
    if (!building)
        return;
    load_content(main_building_bubble_name);
    // The callback and the button share info_button, so both ways open the same window.
    redefined_callback = [this] { info_button(); };
    find_child("info_button").set_action([this] { info_button(); });
    find_child("caption").set_caption(main_building_stage_name(building->info()));
}

void lost_island_main_building_bubble::info_button() const
{
    use_action(action_show_lost_island_main_building_dlg, create_action_params());
}

lost_island_main_building_dlg::lost_island_main_building_dlg()
    : m_strip(main_building_look([this](const widget& cell, int position) { decorate_cell(cell, position); }), {})
{
}

void lost_island_main_building_dlg::log(std::string_view text) const
{
    // The bracket opened here is closed by the caller's text, which starts with the method's name
    // and " ]".
    conlog("[ lost_island_main_building_dlg::{}", text);
}

void lost_island_main_building_dlg::on_init_dialog()
{
    host().set_theme_flags(theme_flag_close);
    if (!load_content(main_building_dlg_name))
        return;
    const game_object* building = game().get_field().get_object_by_id(native_object);
    // The id may no longer lead to an object, for example when the field has changed; the window
    // then stays without its stages.
    if (!building)
        return log("on_init_dialog ] can't find object or get object_info");
    const object_info& current = building->info();
    const lost_island_main_building_info& stage = stage_of(current);
    if (!current.description.empty())
        host().set_caption(current.description);

    const auto& panel = stage.get_progress_panel_config();
    // A missing icon or text is logged and the rest of the window is still filled.
    if (panel.icon_name.empty())
        log(fmt::format(
            "on_init_dialog ] can't get icon name from progress panel config of \"{}\"", current.type_name));
    else
        find_child("top_banner_icon").set_image_name(ui_utils::get_texture_name(panel.icon_name));
    if (panel.info_text_key.empty())
        log(fmt::format(
            "on_init_dialog ] can't get info text key from progress panel config of \"{}\"", current.type_name));
    else
        find_child("top_banner_title").set_caption(get_client_string(panel.info_text_key));

    // Without the event the pointer stays null, and on_timer leaves the countdown widget alone.
    if (const vorn_quest_event* event = quests_processor().get_event_by_name(stage.event_name))
        m_event_quest = event->quest_event_base;
    else
        log(fmt::format("on_init_dialog ] can't get event by name \"{}\"", stage.event_name));

    // The stage totals are cumulative, so the material put in so far is the current stage's total
    // plus what has been applied since. A total of 10 with 3 applied gives 13. Negative quantities
    // count as 0.
    m_put_materials = stage.materials_for_build_quantity;
    for (const auto& [material, quantity] : building->applied_materials)
        m_put_materials += std::max<amount>(quantity, 0);

    m_steps = framework().object_factory().get_build_line_object_info(current.type_name);
    // The ladder needs at least one stage: back() further down is undefined on an empty one.
    if (m_steps.empty())
        return log("on_init_dialog ] can't fill object steps for " + current.type_name);

    auto ladder = std::make_shared<competitions::rank_ladder>();
    for (int index = 0; index < count_of(m_steps); ++index) {
        const object_info& step = *m_steps[index];
        if (step.type_name == current.type_name) {
            // A type that occurs twice in the line is logged, and the later place wins. Cells
            // count from 1, so 0 means that the building's type was not found.
            if (m_active_cell > 0)
                log(fmt::format(
                    "on_init_dialog ] doubling \"{}\" info: {} -> {}", step.type_name, m_active_cell, index + 1));
            m_active_cell = index + 1;
        }
        const amount total = stage_of(step).materials_for_build_quantity;
        // The progress label is worth showing once any stage needs more than one unit. Totals of
        // 0, 1, 2 leave it off; 0, 1, 4 turn it on, because the last step needs 3.
        if (index > 0 && total - stage_of(*m_steps[index - 1]).materials_for_build_quantity > 1)
            m_show_progress_label = true;
        const std::string& reward = stage_of(step).reward_item;
        // One entry is added for each step, in the same order, so the cell at position p matches
        // m_steps[p - 1].
        ladder->push_back({
            .achieve_points_value = static_cast<double>(total),
            .type_name = reward,
            .description = main_building_stage_name(step),
            .image_name = step.shop_image_path,
            .info = reward.empty() ? nullptr : find_info(reward),
        });
    }
    // Stages before the current one count as taken. With the third of five cells active, entries 0
    // and 1 are marked. If no cell is active, the loop does nothing.
    for (int position = 1; position < m_active_cell; ++position)
        (*ladder)[position - 1].taken = true;
    // The final stage has nothing after it, so reaching it marks its own entry as well.
    if (m_active_cell == count_of(m_steps))
        ladder->back().taken = true;
    // The current cell is the building's own stage, found by its type; the points only fill the line.
    m_strip.set_ladder(ladder, static_cast<double>(m_put_materials), m_active_cell);
    m_strip.fill(list_widget(child("spinboard")), view(), m_active_cell > 0);
}

void lost_island_main_building_dlg::decorate_cell(const widget& cell, int position) const
{
    // Positions count from 1 and the steps from 0.
    const object_info& step = *m_steps[position - 1];
    const int count = count_of(m_steps);
    const std::string& reward = stage_of(step).reward_item;
    const widget info = cell.find_child("info_button").set_visible(!reward.empty());
    // The action copies the reward and the picture, so it does not rely on the dialog when it is
    // pressed.
    if (!reward.empty())
        info.set_action([reward, picture = step.shop_image_path] {
            framework().dialogs().show_object_info_msgbox(reward, true, picture);
        });
    const std::string& material = stage_of(step).get_progress_panel_config().material_name;
    if (material.empty())
        log(fmt::format(
            "on_init_dialog ] can't get material name from progress panel config of \"{}\"", step.type_name));
    else if (const object_info* material_info = find_info(material))
        cell.find_child("star_image").set_texture_name(material_info->shop_image_path);
    else
        log(fmt::format("on_init_dialog ] can't get material info by type name \"{}\"", material));

    // The button that leads to the building appears on the current stage's cell, unless that is
    // the last one, where there is nothing left to build.
    if (position == m_active_cell && position < count) {
        const object_id building = native_object;
        // The building's id is copied and looked up again on the press, because closing all modals
        // can take this dialog away and the building may be gone by then.
        cell.child("button_reward").show().set_action([building] {
            framework().windows().close_all_modals();
            if (const game_object* object = game().get_field().get_object_by_id(building))
                framework().scene_view().focus_on_object(*object);
        });
        cell.child("progress_reward_counter_img").hide();
    }
    // The label belongs to the stage being worked towards: with cell 3 active it shows on cell 4.
    // On the last stage no cell matches.
    cell.child("progress_label").set_visible(m_show_progress_label && position == m_active_cell + 1);
}

void lost_island_main_building_dlg::on_post_init_dialog()
{
    const device_info& device = framework().device();
    // Other devices keep the widths from the layout.
    if (!device.is_tablet && !device.is_phone)
        return;
    find_child("dialog_title_caption").set_width(device.is_tablet ? 444 : 280);
    find_child("dialog_title_bevel").set_width(device.is_tablet ? 454 : 290);
}

void lost_island_main_building_dlg::on_timer(millis tick)
{
    // After a refresh at tick 1000 the next is due at 1300, so a call at 1299 returns here. Once
    // the countdown has stopped, it stays stopped for this dialog.
    if (m_is_countdown_stopped || tick < m_next_tick)
        return;
    m_next_tick = tick + countdown_period;
    if (!m_event_quest)
        return;
    const std::int64_t left = quest_api::get_quest_remaining_time(*m_event_quest);
    // When the time has run out, the whole holder is hidden, so no zero or negative time is shown.
    if (left <= 0) {
        find_child("timer_holder_widget").hide();
        m_is_countdown_stopped = true;
        return;
    }
    find_child("timer_widget").set_time(static_cast<double>(left));
}

void lost_island_main_building_dlg::notify_callback(const notification& event)
{
    // The window shows an object of the room's field, which is no longer the current one after the
    // change.
    if (event.is(events::country_room_changed))
        close();
}

void register_lost_island_main_building(engine& host)
{
    host.object_classes().add_class<lost_island_main_building>(main_building_class_name);
    host.modules().add<lost_island_main_building_bubble>(main_building_bubble_name);
    host.modules().add<lost_island_main_building_dlg>(main_building_dlg_name);
    // The action passes on the id, and the dialog looks the building up itself.
    host.scene_view().add_action(
        action_show_lost_island_main_building_dlg, [](game_object& object, const vorn_action_params&) {
            show_dialog(main_building_dlg_name, object_dialog_params{object.id()});
        });
}

} // namespace city::lost_island
