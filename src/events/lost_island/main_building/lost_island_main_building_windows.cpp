/*
 * Shows the two windows around the main building: one when a final leisure stage has dropped its
 * material, one when the quest is complete. queue_apply_material_window picks the material and an
 * object on the field that needs it, and queues the first window for one room. When that window
 * ends, the building is asked to apply a unit and the view moves to a tagged object. The
 * completion window checks the quest's rewards before it loads anything, shows the first prize
 * and, on a press of share, starts its flight. Both close when the player changes rooms.
 */
#include "events/lost_island/main_building/lost_island_main_building_windows.h"

#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/lost_island/main_building.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/strings.h"
#include "engine/quests/quest_windows.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/message_queue.h"
#include "events/lost_island/leisure/lost_island_leisure.h"
#include "events/lost_island/main_building/lost_island_main_building.h"
#include "support/containers.h"

namespace city::lost_island {
namespace {

// The flying picture starts at this share of the background's size. The offset in
// show_barn_update_animation is matched to it, so the two must change together.
constexpr double fly_shrink = 0.75;
constexpr std::string_view default_completion_text =
    "You explored the ancient Mayan city and receive a prize - The Lost Pyramid! It is located in your Vault.";

/// A quest's own words for its completion.
struct completion_text_info {
    explicit completion_text_info(json_view source) : completion_text(source["completion_text"].text()) {}
    std::string completion_text;
};

[[noreturn]] void apply_window_error(std::string_view text)
{
    // The opening bracket is closed by the caller's text. The function does not return, so code
    // after a failed check can rely on what was checked.
    fail("[lost_island_apply_material_window::{}", text);
}

void complete_log(std::string_view text)
{
    errlog("[lost_island_main_building_complete_dlg::{}", text);
}

lost_island_main_building* main_building_on_field(object_id id)
{
    game_object* object = game().get_field().get_object_by_id(id);
    // The result is null both when the field has no such object and when the object is of another
    // class.
    return object ? dynamic_cast<lost_island_main_building*>(&object->scripting_object()) : nullptr;
}

} // namespace

window queue_apply_material_window(
    const object_info& last_stage, const std::vector<vorn_reward_item>& dropped, int room_id)
{
    const object_info* material = nullptr;
    for (const vorn_reward_item& item : dropped)
        if (const object_info* info = find_info(item.type_name); info && info->is_material) {
            // The first dropped item that is known and is a material wins: coins followed by a
            // stone give the stone. Later materials are ignored.
            material = info;
            break;
        }
    if (!material)
        return {};
    // The object is found by its need: its current stage must list the material. If none on the
    // field does, no window is made and the caller gets an empty one.
    const game_object* building = game().get_field().find_object_of_types(
        [&](const object_info& info) { return info.materials.contains(material->type_name); });
    if (!building)
        return {};
    // The window gets the building's id instead of a pointer, since it may wait in the queue while
    // the field changes. The stage's info is passed by address and must stay alive until then.
    const window dialog =
        create_dialog(apply_material_window_name, apply_material_window_params{&last_stage, building->id()});
    // The entry names the room of the command, which ties the window to that room and not to the
    // one the player may be in later.
    framework().message_queue().add_messsage_back(
        {.tag = std::string(lost_island_queue_tag), .dialog = dialog, .rooms = {room_id}});
    return dialog;
}

void lost_island_apply_material_window::on_init_dialog()
{
    host().set_theme_flags(theme_flag_close);
    if (!load_content(apply_material_window_name))
        return;
    bind_action("on_action_button", [this] { close(); });
    if (!last_stage_info)
        apply_window_error("check_parameters] missing parameter last_stage_info");
    const game_object* building = game().get_field().get_object_by_id(main_building);
    // The building may have left the field between queueing and opening, so it is looked up again
    // here.
    if (!main_building || !building)
        apply_window_error("check_parameters] missing parameter main_building");
    const object_info& stage = building->info();
    // The tags and the type are copied now because end_dialog needs them later, when the building
    // may be gone or have another stage. A filled type also tells end_dialog that the building was
    // found.
    m_quest_tags = stage.quest_tags;
    m_building_type = stage.type_name;

    const drop_rolls& rolls = last_stage_info->get_drop_action_rolls("on_replace");
    std::string material;
    // The quantity is the lower bound of the first roll's first item, so a minimum of 3 shows
    // "x3".
    amount quantity = 1;
    if (!rolls.empty() && !rolls.front().items.empty()) {
        material = rolls.front().items.front().type_name;
        quantity = rolls.front().items.front().min_quantity;
    }
    const object_info* material_info = find_info(material);
    if (!material_info)
        apply_window_error(fmt::format("on_init_dialog] wron material name \"{}\"", material));
    const auto* config = stage.facet<lost_island_main_building_info>().get_apply_material_window_config();
    if (!config)
        apply_window_error(fmt::format(
            "on_init_dialog] can't get apply material window config from main building \"{}\"", stage.type_name));
    // Each text is optional; without its key the widget keeps what the layout gives it.
    if (config->title_key)
        find_child("title").set_caption(get_client_string(*config->title_key));
    if (config->info_text_key)
        find_child("caption").set_caption(get_client_string(*config->info_text_key));
    if (config->button_text_key)
        find_child("action_button_label").set_caption(get_client_string(*config->button_text_key));
    find_child("resource_image").set_texture_name(material_info->shop_image_path).set_ready_progress_as_indicator();
    find_child("count_label").set_caption("x" + to_text(quantity));
}

void lost_island_apply_material_window::notify_callback(const notification& event)
{
    if (event.is(events::country_room_changed))
        close();
}

void lost_island_apply_material_window::end_dialog()
{
    // An empty type means that the window ended before it found its building, so there is nothing
    // to apply.
    if (m_building_type.empty())
        return;
    // Only the building that the window was made for, on the field that holds it: another room's field may have an
    // object of the same id.
    lost_island_main_building* building = main_building_on_field(main_building);
    if (!building)
        return warnlog("[lost_island_apply_material_window::end_dialog] the main building {} is not on this field; the "
                       "material stays in the storage",
            main_building);
    // The building is asked first and the view moves afterwards. on_state_changed schedules at
    // most one unit, the first that is needed and in storage, whatever count the window showed.
    building->on_state_changed();
    for (const std::string& tag : m_quest_tags)
        if (const game_object* found = quests_processor().find_object_on_field_by_quest_tag(tag)) {
            // The view goes to the first tag that has an object on the field; the remaining tags
            // are not tried.
            framework().scene_view().focus_on_object(*found, true);
            break;
        }
}

void lost_island_main_building_complete_dlg::on_init_dialog()
{
    // Each check below logs its own reason and closes the window, so an incomplete quest leaves no
    // half-filled window behind.
    if (!m_quest) {
        complete_log("on_init_dialog] input quest is empty");
        return close();
    }
    const drop_rolls& rolls = m_quest->rewards.get_drop_action_rolls("complete");
    if (m_quest->rewards.empty()) {
        complete_log(fmt::format("on_init_dialog] rewards list is empty in quest with id = {}", m_quest->id));
        return close();
    }
    if (rolls.empty()) {
        complete_log(fmt::format("on_init_dialog] rolls list is empty for quest with id = {}", m_quest->id));
        return close();
    }
    const auto rewards = event_parts::check_short_requires(rolls);
    if (!rewards || rewards->empty()) {
        complete_log(
            fmt::format("on_init_dialog] can't get out rewards from drop check for quest with id = {}", m_quest->id));
        return close();
    }
    // The window presents a single prize, the first of the rewards, even if there are more. The
    // name is copied because it is kept after the rewards go out of scope.
    const std::string prize = rewards->begin()->first;
    const object_info* info = find_info(prize);
    if (!info) {
        complete_log(fmt::format("on_init_dialog] can't get reward info by type name \"{}\"", prize));
        return close();
    }
    // The action is bound before the layout is loaded.
    bind_action("on_share_pressed", [this] { on_share_pressed(); });
    if (!load_content(main_building_complete_dlg_name))
        return;
    host().center_dialog();
    const std::string& own = m_quest->facet<completion_text_info>().completion_text;
    // The quest's own text takes precedence, and the default fills in for an empty one.
    find_child("reward_label").set_caption(own.empty() ? default_completion_text : own);
    // The suffix goes straight onto the path, so "pyramid" becomes "pyramid_v2"; a prize needs a
    // picture under that name.
    find_child("reward_image").set_image_name(info->image_path + "_v2");
    // The prize is stored last. While it is empty, show_barn_update_animation refuses to start,
    // which covers a layout that failed to load.
    m_prize = prize;
}

void lost_island_main_building_complete_dlg::notify_callback(const notification& event)
{
    if (event.is(events::country_room_changed))
        close();
}

void lost_island_main_building_complete_dlg::on_share_pressed()
{
    if (m_controller)
        m_controller->on_share_button_pressed();
    else
        complete_log("on_share_pressed] input quest controller is empty");
    // If no flight could start, the window closes at once; otherwise it stays open for the flight.
    if (!show_barn_update_animation())
        close();
}

bool lost_island_main_building_complete_dlg::show_barn_update_animation()
{
    // A second press during the flight counts as success, so it starts no second flight and does
    // not close the window.
    if (m_flight.is_running())
        return true;
    if (m_prize.empty()) {
        complete_log("show_barn_update_animation] empty reward list");
        return false;
    }
    const widget background = find_child("reward_bg");
    if (!background) {
        complete_log("show_barn_update_animation] empty reward rects");
        return false;
    }
    const rectangle own = background.rect();
    const rectangle frame = host().rect();
    const double width = own.width * fly_shrink;
    const double height = own.height * fly_shrink;
    // The background's place is relative to the dialog, so the dialog's own position is added. A
    // sixth of the reduced size centres the picture: a width of 100 shrinks to 75, and 75 / 6 =
    // 12.5 is half of the 25 that were cut.
    const rectangle start{own.x + frame.x + width / 6, own.y + frame.y + height / 6, width, height};
    vrblog(
        "general", "[lost_island_main_building_complete_dlg::show_barn_update_animation] show barn update animation");
    return m_flight.fly({{m_prize, start}});
}

void register_lost_island_main_building_windows(engine& host)
{
    host.modules().add<lost_island_apply_material_window>(apply_material_window_name);
    host.modules().add<lost_island_main_building_complete_dlg>(main_building_complete_dlg_name);
    // The dialog gets the quest's address, not a copy, so the quest must outlive the window. The
    // controller made here is the one that on_share_pressed calls.
    quest_windows().add_window(main_building_complete_dlg_name, [](const vorn_quest& quest) {
        return show_dialog(main_building_complete_dlg_name,
            competition_reward_dlg_params{&quest, competition_reward_controller(quest)});
    });
}

} // namespace city::lost_island
