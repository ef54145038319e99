/*
 * Opens the windows around the military ranks and makes some of them reachable by name.
 * Registration ties the level-up window to the quest windows and adds openers that take one number
 * from a command. Which window stands for the top players depends on whether the player holds
 * military points.
 */
#include "engine/military/military_rank_windows.h"

#include "engine/commands/command.h"
#include "engine/engine.h"
#include "engine/military/military_ranks.h"
#include "engine/model/game.h"
#include "engine/model/rooms_api.h"
#include "engine/quests/quest_windows.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/windows.h"

namespace city {
namespace {

constexpr std::string_view top_players_tag = "military_top_players_dlg";

// The points come from the facet of the rank's quest, not from what the player holds now.
window show_level_up(const vorn_quest& rank)
{
    return show_dialog(points_vv_level_up_dlg_name,
        points_vv_level_up_params{rank.facet<military_rank>().military_points, competition_reward_controller(rank)});
}

// The lambda keeps `argument` as a view, so its text must outlive the opener, as a string literal
// does. A command without the argument opens with 0; for the rank list, that means the player's
// own rank.
void add_numbered_opener(std::string_view name, std::string_view argument, void (*open)(int))
{
    framework().dialogs().add_opener(name, {number_key(argument)}, [argument, open](const command_params& arguments) {
        open(static_cast<int>(arguments.find_integer(argument).value_or(0)));
    });
}

} // namespace

void show_military_rank_alert(int rank_position)
{
    show_dialog(military_rank_alert_name, military_rank_alert_params{rank_position});
}

void undeveloped_military_controller::switch_room() const
{
    // The modals are closed before the room changes, so none of them stays open over the room that
    // is entered.
    framework().windows().close_all_modals();
    // The main city's field is the server's to hand out: only a travel changes the room.
    framework().rooms_api().enter_room(vorn_city_tarvelund_room_id);
}

void show_top_players_dialog_by_military()
{
    // The invitation appears at 0 points; a single point is enough for the list.
    if (game().get_resource(military_points_resource) > 0)
        show_dialog(top_players_tag);
    else
        show_dialog(undeveloped_military_name, undeveloped_military_params{undeveloped_military_controller()});
}

void show_war_effect_dlg(int dlg_type)
{
    show_dialog(war_effect_dlg_name, war_effect_dlg_params{dlg_type});
}

void complete_military_top_quest_and_show_prize_dlg(const vorn_quest& quest)
{
    take_quest_reward(quest);
}

void register_military_rank_windows(engine& host)
{
    register_placeholder_dialog(host, top_players_tag);
    quest_windows().add_window(points_vv_level_up_dlg_name, show_level_up);

    add_numbered_opener("show_military_rank_info_dlg", "level", show_military_rank_info_dlg);
    add_numbered_opener("show_military_rank_alert", "rank", show_military_rank_alert);
    add_numbered_opener("show_war_effect_dlg", "type", show_war_effect_dlg);
}

} // namespace city
