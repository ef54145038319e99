/*
 * Supplies what competition windows have in common: reward icons and items, the player's name,
 * message boxes, and the commands that record a viewed top or hand out a place's reward. The
 * functions keep no state of their own and reach the engine through its services. A prize normally
 * passes from the quest's rolls through get_quest_rewards to show_place_rewards, and is taken with
 * the command from create_place_reward_command, which the caller has to schedule.
 */
#include "competitions/competition_utils.h"

#include "competitions/commands/set_view_user_top_cache_cmd.h"
#include "competitions/competition_dlg_params.h"
#include "competitions/competition_scripting_manager.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/notifications.h"
#include "engine/platform/networks.h"
#include "engine/platform/strings.h"
#include "engine/quests/quest_windows.h"
#include "engine/quests/quests_processor.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/message_queue.h"

namespace city::competitions::competition_utils {
namespace {

// Fired when a place reward's quest has been completed, before its success window opens.
constexpr event_name quests_ready_completed{"quests_provider_id", "quests_ready_completed"};

} // namespace

std::string_view get_reward_image_by_type_name(std::string_view reward_name)
{
    constexpr std::pair<std::string_view, std::string_view> icons[] = {
        {"exp", "daily_gift_cell_exp"},
        {"coins", "daily_gift_cell_coins"},
        {"gold", "slot_icon_tarvbucks"},
        {"auto", "daily_gift_cell_salary"},
        {"population", "icon_population"},
    };
    // The names are compared exactly, case included. A type outside the table gives an empty view,
    // which get_reward_image takes as the sign to use the shop image.
    for (const auto& [type_name, icon] : icons)
        if (type_name == reward_name)
            return icon;
    return "";
}

std::string get_reward_image(const object_info& info)
{
    // For "gold" the table gives "slot_icon_tarvbucks", which get_texture_name then turns into the
    // texture for the device. A type that is not in the table returns its shop_image_path
    // unchanged.
    const std::string_view icon = get_reward_image_by_type_name(info.type_name);
    return icon.empty() ? info.shop_image_path : ui_utils::get_texture_name(icon);
}

std::vector<vorn_reward_item> get_quest_rewards(const vorn_quest& quest)
{
    return items_of(quest.rewards.get_drop_action_rolls("complete"));
}

const user_profile* get_player_profile()
{
    return framework().networks().get_user_profile();
}

std::string get_username_for_top(std::string_view first_name, std::string_view last_name, std::string_view city_name)
{
    return social_api::get_normalized_user_name_impl(
        first_name, last_name, city_name, "", social_api::user_name_person);
}

void set_view_user_top_cache(vorn_quest_id competition_id, amount self_points)
{
    schedule(
        create_set_view_user_top_cache_cmd(competition_id, self_points),
        [] { conlog("[competition_utils] set_view_user_top_cache complete"); },
        [] { conlog("[competition_utils] set_view_user_top_cache error"); });
}

void queue_competition_reward(const window& dialog, std::vector<int> rooms)
{
    // The message goes out with at least one room, so a caller that names none still gets its
    // window in the main city.
    if (rooms.empty())
        rooms.push_back(vorn_city_tarvelund_room_id);
    framework().message_queue().add_messsage_back({.tag = "competition_reward",
        .dialog = dialog,
        .rooms = std::move(rooms),
        .priority = 0,
        .show_immediately = true});
}

void report_top_network_state()
{
    // Only e_waiting_for_data gets the text about loading. Any other state except success is
    // reported as a connection problem, including states added later.
    const competition_network_type_error state = competition_scripting().get_competition_network_error();
    if (state == e_success)
        return;
    const std::string text = state == e_waiting_for_data
        ? tr("*CityCompetitionTopErrorWaitingForData",
              "The list of players is loaded right now, try to look at this dialog later.")
        : tr("*CityCompetitionTopErrorInternetConnectionProblem",
              "To download the correct list of players must be connected to the Internet.");
    framework().dialogs().show_message_box({.type = message_box_local_error,
        .dlg_title = tr("*CityServerRespondErrorTitle", "Error"),
        .dlg_text = text,
        .button_text = tr("*CityOKButton", "OK")});
}

void report_results_calculating()
{
    framework().dialogs().show_message_box({.type = message_box_local_error,
        .dlg_title = tr("*CityCompetitionCompleteTitle", "Competition has finished"),
        .dlg_text = tr("*CityCompetitionCompleteCalc", "Wait a bit, there is a calculation results"),
        .button_text = tr("*CityOKButton", "OK")});
}

void show_place_rewards(int place, std::vector<vorn_reward_item> rewards)
{
    if (!rewards.empty())
        show_dialog(competition_reward_info_dlg_name, competition_reward_info_dlg_params{place, std::move(rewards)});
}

vorn_command create_place_reward_command(const vorn_quest& quest, callback on_taken)
{
    vorn_command command = quests_processor().create_quest_complete_command(quest);
    // The callback keeps the quest's id and not the reference, because it runs later, when the
    // caller's quest object may be gone. The order matters to listeners: the event is fired first,
    // then the success window is opened, and on_taken comes last.
    command.append_complete_callback([quest_id = quest.id, on_taken = std::move(on_taken)] {
        framework().notify_center().fire_event(quests_ready_completed, call_async);
        // The quest is looked up again after completion. If it is no longer known, the success
        // window is skipped but on_taken still runs, so the caller's follow-up does not depend on
        // the window.
        if (const vorn_quest* completed = quests_processor().get_quest_by(quest_id))
            create_quest_success_dialog(*completed).do_modal();
        call_if_set(on_taken);
    });
    return command;
}

} // namespace city::competitions::competition_utils
