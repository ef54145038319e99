/*
 * Fills the window that lists what a chest gave, a popup with one build button, and the chest
 * button of the quest panel. The reward window builds its cells through a list delegate and keeps
 * each filled cell under the index of its reward, because taking the rewards flies them from those
 * widgets. The sizes of the two vectors must therefore agree before the list is filled. A reward
 * that the configuration does not know leaves its place empty and takes no part in the flight.
 */
#include "chests/dialogs/city_trunk_rewards_dlg.h"

#include "chests/city_trunk_utils.h"
#include "engine/engine.h"
#include "engine/model/object_factory.h"
#include "engine/module.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/startup/language.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/list.h"
#include "engine/ui/scriptable_widget.h"
#include "engine/ui/window.h"
#include "support/text.h"

namespace city::chests {
namespace {

/// Frame flag of the theme's close button.
constexpr int close_button_flag = 2;

std::string tablet(std::string name)
{
    return framework().device().is_tablet ? name + "_ipad" : name;
}

// The three plain amounts and the materials go without an info button; whatever else a chest gives
// opens its description.
bool shows_info_button(std::string_view type_name, const object_info& info)
{
    return type_name != "exp" && type_name != "coins" && type_name != "gold" && !info.is_material;
}

/// An object that is placed on the field as it is given.
struct created_reward {
    explicit created_reward(json_view source) : create(source["create"].flag()) {}

    bool create = false;
};

/// Houses that are created when given show no count.
bool shows_count(const object_info& info)
{
    // Both conditions are needed: a house without the create flag still shows its count, and so
    // does a created object of another department.
    return !(info.shop_department == "houses" && info.facet<created_reward>().create);
}

} // namespace

void city_trunk_rewards_dlg::on_init_dialog()
{
    load_content("city_trunk_rewards_dlg");
    host().set_theme_flags(close_button_flag);
    child("button_get_rewards").set_action([this] { m_flight.fly_or_close(built_rewards()); });
    child("congrat_image")
        .set_texture_name(tablet("text_mission_gongrat_" + lang_api::language_prefix(language().language())));
    const device_info& device = framework().device();
    // The tablet suffix goes before the density one, so a dense tablet screen asks for a name
    // ending in "_legs_ipad@2x".
    child("bot_image").set_texture_name(tablet("complete_" + m_npc_name + "_legs") + (device.hdpi ? "@2x" : ""));
    // Without a name of its own the chest keeps the picture that the loaded content gave it.
    if (!m_reward_image_trunk_name.empty())
        child("chest_image").set_texture_name(m_reward_image_trunk_name);
    // Must come before the list is filled, since fill_cell writes into this vector by index. A
    // cell that is not built stays an empty widget, which built_rewards skips.
    m_cells.assign(m_rewards_list.size(), widget());
    list_widget(child("spinboard"))
        .set_delegate({
            .get_cell_count = [this] { return static_cast<int>(m_rewards_list.size()); },
            .create_cell =
                [this](const widget& list, int index, const rectangle& rect) {
                    const widget cell = list.create_child(rect);
                    cell.load_content("city_trunk_reward_item_cell");
                    fill_cell(index, cell);
                    return cell;
                },
        })
        .update_content();
}

void city_trunk_rewards_dlg::fill_cell(int index, const widget& cell)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_rewards_list.size())
        return;
    const reward_entry& reward = m_rewards_list[static_cast<std::size_t>(index)];
    // An unknown reward returns before its cell is noted, so the list shows the bare template and
    // the flight leaves it out.
    const object_info* info = city_trunk_utils::reward_info_of(reward.item_name);
    if (!info)
        return;
    cell.child("widget_label").set_caption(info->description.empty() ? reward.item_name : info->description);
    // A rareness of -1 means none, and the frame stays as the content has it. Rareness 2 on a
    // tablet gives "trunk_rareness_reward_frame_2_ipad".
    if (const std::int64_t rareness = city_trunk_rareness::get_rareness(reward.item_name); rareness != -1)
        cell.child("colored_frame").show().set_texture_name(tablet("trunk_rareness_reward_frame_" + to_text(rareness)));
    cell.child("widget_image").set_texture_name(info->shop_image_path);
    const widget info_button = cell.child("info_button");
    if (shows_info_button(reward.item_name, *info)) {
        // The name is copied into the action, which then does not depend on the reward's entry.
        info_button.show().set_action(
            [type_name = reward.item_name] { framework().dialogs().show_object_info_msgbox(type_name); });
    } else {
        info_button.hide();
    }
    // A quantity of 3 reads "x3"; zero or less clears the label instead of showing "x0".
    const bool counted = reward.quantity > 0 && shows_count(*info);
    cell.child("label_count").set_caption(counted ? "x" + to_text(reward.quantity) : "");
    m_cells[static_cast<std::size_t>(index)] = cell;
}

flying_rewards city_trunk_rewards_dlg::built_rewards() const
{
    flying_rewards built;
    // Bounded by both sizes, so a call before the window is set up finds no cells and returns
    // nothing to fly.
    for (std::size_t i = 0; i < m_rewards_list.size() && i < m_cells.size(); ++i)
        if (city_trunk_utils::reward_info_of(m_rewards_list[i].item_name) && m_cells[i])
            built.emplace_back(m_rewards_list[i].item_name, m_cells[i]);
    return built;
}

void city_trunk_rewards_dlg::close_window()
{
    // The flight is set up to close the window itself, so a request made while it runs is dropped.
    if (!m_flight.is_running())
        close();
}

// The building popup.

dialog_init_arg city_trunk_building_popup_dlg::get_dialog_init_arg()
{
    return {.has_animation = false, .need_activate_diactivate_animation = false};
}

void city_trunk_building_popup_dlg::on_init_dialog()
{
    load_content("city_trunk_building_popup_dlg");
    // The item's name is read when the button is pressed, not when the window is set up.
    child("building_reward_button").set_action([this] { city_trunk_utils::build_object(item_name); });
    child("building_reward_button_label").set_caption(tr("*CityTrunkBuildReward", "Build"));
}

void city_trunk_building_popup_dlg::handle_touch(const touch_event& touch)
{
    if (touch.action != touch_action_release)
        return;
    const rectangle frame = view().screen_rect();
    // The point is moved into the popup's own coordinates: with the frame at x 100 and 50 wide, a
    // release at 170 becomes 70 and closes the popup, while one at 150 lies on the edge and counts
    // as inside.
    const vector2 point{touch.point.x - frame.x, touch.point.y - frame.y};
    if (point.x > frame.width || point.y > frame.height || point.x < 0 || point.y < 0)
        host().delay_destroy_dialog();
}

void city_trunk_building_popup_dlg::end_dialog()
{
    // Runs however the popup ends, by a tap outside as well, and the callback may be unset.
    call_if_set(main_dlg_update_cb);
}

// The quest panel's chest button.

void city_trunk_quest_banel_button_widget::set_content()
{
    // Looked up on first use and kept; while there is no manager, each call tries again.
    if (!m_manager)
        m_manager = get_trunk_manager();
    if (!m_manager)
        return;
    // The content is loaded once, however often the button is dressed again.
    if (!find_child("bg"))
        load_content("city_trunk_quest_banel_button_widget");
    const widget icon = child("chest_icon");
    const widget clock = child("chest_clock");
    const widget timer = child("chest_timer");
    std::string shown;
    // The first match wins: an opened chest hides one still in progress, and that hides the count.
    // With none of the three, no name is picked and all the pictures are hidden. The widget called
    // chest_timer carries a count, not a time.
    if (m_manager->get_opened_chest())
        shown = "chest_icon";
    else if (m_manager->get_chest_in_progress())
        shown = "chest_clock";
    else if (m_manager->get_slots_count() > 0)
        shown = "chest_timer";
    for (const widget& each : {icon, clock, timer})
        each.set_visible(each.tag() == shown);
    if (shown == "chest_timer")
        child("timer_label").set_caption(to_text(m_manager->get_slots_count()));
}

void register_trunk_dialogs(module_registry& modules)
{
    modules.add<city_trunk_rewards_dlg>(rewards_dlg_name);
    modules.add<city_trunk_building_popup_dlg>("city_trunk_building_popup_dlg");
    modules.add<city_trunk_quest_banel_button_widget>(trunk_button_widget);
}

} // namespace city::chests
