#include "events/new_snowville/new_snowville_railroad_rewards_dlg.h"

#include "core/city_utils.h"
#include "engine/engine.h"
#include "engine/industry/petroleum.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/model/object_info.h"
#include "engine/model/rooms.h"
#include "engine/module.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/quests/goal_quest_tags.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/list.h"
#include "ui_common/mechanics_info.h"

namespace city::new_snowville {
namespace {

constexpr std::string_view dlg_name = "new_snowville_railroad_rewards_dlg";
constexpr std::string_view info_dlg_name = "new_snowville_railroad_info_dlg";
constexpr vorn_quest_id event_quest_id = 20102028;
constexpr std::string_view first_station = "train_station_red_bank_buildsite";
constexpr std::string_view railroad_achievement = "railway_snowville";

bool is_tablet()
{
    return framework().device().is_tablet;
}

const object_info* find_info(std::string_view type_name)
{
    return framework().object_factory().get_object_info_by_type_name(type_name);
}

/// Why a quest gives no station, or null when it gives one.
const char* station_fault(const vorn_quest& quest)
{
    const drop_rolls& rolls = quest.rewards.get_drop_action_rolls("complete");
    if (rolls.empty())
        return "rolls is empty";
    if (rolls.front().items.empty())
        return "items is empty";
    const std::string& type_name = rolls.front().items.front().type_name;
    if (type_name.empty())
        return "obj_type_name is empty";
    if (!find_info(type_name))
        return "object_info is empty";
    if (!quest.get_goal(0))
        return "goal is empty";
    return nullptr;
}

competitions::ladder_rank station_of(const vorn_quest& quest)
{
    const vorn_reward_item& item = quest.rewards.get_drop_action_rolls("complete").front().items.front();
    const object_info& info = *find_info(item.type_name);
    return {.taken = quest.completed,
        .type_name = item.type_name,
        .min_quantity = item.min_quantity,
        .description = info.description,
        .image_name = info.shop_image_path,
        .info = &info,
        .quest = &quest};
}

} // namespace

void fill_railroad_stations(railroad_stations& stations)
{
    stations.entries.clear();
    const object_info* first = find_info(first_station);
    if (!first)
        return;
    stations.entries.push_back({.type_name = std::string(first_station),
        .description = first->description,
        .image_name = first->shop_image_path,
        .info = first});

    const vorn_achievement* achievement = quests_processor().get_achivement(railroad_achievement);
    if (!achievement)
        return;
    stations.rewards_to_take = 0;
    std::vector<const vorn_quest*> quests = achievement->quests_list;
    std::ranges::stable_sort(quests, {}, [](const vorn_quest* quest) { return quest->complete_order.value_or(0); });
    int index = 0;
    for (const vorn_quest* quest : quests) {
        ++index;
        if (const char* fault = station_fault(*quest)) {
            errlog("[{}] [fill_stations] quest {}: {}", dlg_name, quest->id, fault);
            return;
        }
        const bool reached = quest->quest_ready || quest->completed;
        if (stations.way_to_build.empty() && !reached)
            stations.way_to_build = quest->get_goal(0)->object_klass;
        if (quest->quest_ready)
            ++stations.rewards_to_take;
        if (reached)
            stations.current_position = index + 1;
        stations.entries.push_back(station_of(*quest));
    }
}

new_snowville_railroad_rewards_dlg::new_snowville_railroad_rewards_dlg()
    : m_strip(
          {
              .page_name = std::string(dlg_name),
              .cell_layout = "new_snowville_railroad_rewards_cell",
              .chevron_prefix = "snowville_",
              .take_button = "single_button_reward",
              .names_in_points_label = true,
              .shows_progress_label = false,
              .shows_reward_details = false,
              .next_takes_look = true,
              .takes_colour_and_shadow_only = true,
              .offers_ready_quests = true,
              .decorate_cell = [this](const widget& cell, int position) { decorate_cell(cell, position); },
          },
          [this] { on_reward_taken(); })
{
}

dialog_init_arg new_snowville_railroad_rewards_dlg::get_dialog_init_arg()
{
    return {.title_args_bevel_offset = is_tablet() ? -10 : -8,
        .title_args_bevel_width = is_tablet() ? 828 : 380,
        .custom_offset_right = -13};
}

void new_snowville_railroad_rewards_dlg::on_init_dialog()
{
    if (!quests_processor().get_quest_by(event_quest_id)) {
        errlog("[{}] [on_init_dialog] error: wrong event_quest", dlg_name);
        return close();
    }
    fill_railroad_stations(m_stations);
    count_way_progress();
    framework().scene_view().on_tools_toolbar_button("cancel_button");

    host().set_theme_flags(theme_flag_close | theme_flag_info);
    load_content(dlg_name);
    host().center_dialog();

    const int tab = host().add_tab(tr("*CityNewYearRewardsTab", "Rewards"), "rewards", 2);
    host().set_tab_tag(tab, "rewards_tab").set_tab_width(tab, is_tablet() ? 828 : 380);
}

void new_snowville_railroad_rewards_dlg::count_way_progress()
{
    const std::string& way = m_stations.way_to_build;
    if (way.empty())
        return;
    m_objects_to_build = field_ways::get_full_way_size(way);
    if (field_ways::is_complete_railroad_way(way)) {
        m_objects_built = m_objects_to_build;
        return;
    }
    m_objects_built = static_cast<int>(std::ranges::count_if(
        field_ways::get_way_objects(way), [](const game_object* part) { return part->info().produce.empty(); }));
}

void new_snowville_railroad_rewards_dlg::on_post_init_dialog()
{
    host().activate_tab(0);
    find_child("info_button").set_action(show_railroad_info);
    find_child("top_banner_button_show_info").set_action([this] { show_segment_to_build(); });
    m_strip.set_stretch(std::make_shared<competitions::rank_ladder>(m_stations.entries), m_stations.current_position,
        m_objects_built, m_objects_to_build);
    if (const widget spinboard = find_child("spinboard"))
        m_strip.fill(list_widget(spinboard), view(), true);
    set_not_taken_marker();
}

void new_snowville_railroad_rewards_dlg::decorate_cell(const widget& cell, int position) const
{
    const competitions::ladder_rank& station = m_strip.ladder()[static_cast<std::size_t>(position - 1)];
    if (position == 1) {
        cell.child("single_button_reward").show().set_action([this] { go_to_station(""); });
        return;
    }
    if (!station.quest || station.quest->quest_ready || station.quest->completed)
        return;
    cell.child("button_reward").show().set_action([this, tag = get_goal_quest_tag_from_updates(station.quest->id, 0)] {
        go_to_station(tag);
    });
    cell.child("info_button").show().set_action([type = station.type_name] {
        framework().dialogs().show_object_info_msgbox(type);
    });
}

void new_snowville_railroad_rewards_dlg::on_reward_taken()
{
    fill_railroad_stations(m_stations);
    set_not_taken_marker();
}

void new_snowville_railroad_rewards_dlg::set_not_taken_marker() const
{
    const widget marker = find_child("notification").get_parent();
    const int count = m_stations.rewards_to_take;
    if (count <= 0) {
        // With the last reward taken the tab's counter goes too, or it would keep the old count.
        marker.hide();
        host().set_tab_notification(0, -1);
        return;
    }
    const rectangle tab = find_child("rewards_tab").rect();
    const vector2 offset = is_tablet() ? vector2{-12, -7} : vector2{-10, -5};
    marker.set_position({tab.x + tab.width + offset.x, tab.y + tab.height + offset.y}).show();
    host().set_tab_notification(0, count);
}

void new_snowville_railroad_rewards_dlg::go_to_station(std::string_view tag) const
{
    if (const auto found = city_utils::fast_move_logic(tag.empty() ? first_station : tag, ""))
        framework().scene_view().focus_on_object(found->game_object, true);
    close();
}

void new_snowville_railroad_rewards_dlg::show_segment_to_build() const
{
    if (game_object* site = field_ways::get_current_railroad_building_site(m_stations.way_to_build)) {
        close();
        framework().scene_view().focus_on_object(*site, true);
        return;
    }
    framework().dialogs().show_message_box({
        .dlg_title = tr("*CityServerRespondWaitTitle", "Information"),
        .dlg_text = tr("*NoSnowvilleRailroadLeftToBuild", "Congratulations! You have cleared all railroad."),
    });
}

void show_railroad_info()
{
    std::string tag = "new_snowville";
    if (const room_info* room = get_room_info(game().room_id))
        tag = room->baner;
    tag += "_railroad";
    const window info = show_mechanics_info(tag,
        {.default_title = "Railroad",
            .default_captions = {"Explore Santa's Stash using pyrotechnics", "Find the tools to clear the railroad",
                "Clear the railroad and get stations as gifts!"}});
    // A missing or short list of pictures would otherwise fail the tap itself.
    if (!info)
        errlog("{}[info_button_action_callback] error: invalid mechanics_info_images", info_dlg_name);
}

void register_new_snowville_railroad_rewards(engine& host)
{
    host.modules().add<new_snowville_railroad_rewards_dlg>(dlg_name);
}

} // namespace city::new_snowville
