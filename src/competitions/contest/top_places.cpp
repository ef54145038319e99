/*
 * Works out what a place in the player's league wins and puts it on screen, both as a cell for
 * each prize place and as the panel with the player's own reward. The slot is held by reference
 * and read on each call, so a slot loaded after construction is picked up without further wiring.
 * Showing the own reward returns its outcome, which leaves the caller to fold the panels away or
 * to raise a counter.
 */
#include "competitions/contest/top_places.h"

#include "competitions/competition_utils.h"
#include "competitions/contest/contest_utils.h"
#include "competitions/top/competition_top_table.h"
#include "engine/commands/command_processor.h"
#include "engine/competitions/competition_config.h"
#include "engine/engine.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/quests/quest.h"
#include "engine/quests/quests_processor.h"
#include "engine/ui/dialog.h"

namespace city::competitions::contest {
namespace {

constexpr double phone_table_height = 250;

void show_place(const widget& panel, int place, const std::vector<vorn_reward_item>& rewards)
{
    panel.child("reward_place_image")
        .set_ready_progress_as_indicator()
        .set_image_name(get_competition_icon(fmt::format("competition_top_reward_icon_{}", place)));
    league_rewards::show_reward_icons(panel, rewards);
}

} // namespace

league_rewards::place_reward top_places::reward_of(int place) const
{
    // An empty slot gives league -1, so the lookup still runs, with an index that no list position
    // has.
    const int league = m_slot ? m_slot->owner.league : -1;
    return league_rewards::get_win_reward_vector(get_factories_competition_config(), league, place);
}

widget top_places::create_cell(const widget& spinboard, std::string_view layout, int index, const rectangle& rect) const
{
    const int place = index + 1;
    const widget cell = spinboard.create_child(layout, rect);
    // The action keeps this object's pointer and the place, and reads the rewards again at the
    // tap; the object has to outlive the cell.
    cell.child("show_reward_info").set_action([this, place] { show_rewards(place); });
    show_place(cell, place, reward_of(place).place_top_reward_vector);
    return cell;
}

void top_places::show_rewards(int place) const
{
    competition_utils::show_place_rewards(place, reward_of(place).place_top_reward_vector);
}

top_places::own_reward top_places::show_own_reward(
    const widget& page, int place, std::function<void(vorn_quest_id)> on_take) const
{
    const league_rewards::place_reward reward = reward_of(place);
    // Leaves before any widget is touched, so on none the caller decides what becomes of the
    // panels.
    if ((reward.quest && reward.quest->completed) || !is_prize_place(place))
        return own_reward::none;
    page.child("reward_info").hide();
    const widget panel = page.child("place_reward").show();
    show_place(panel, place, reward.place_top_reward_vector);
    panel.child("yours_reward").set_caption(tr("*MilitaryCompetitionYoursReward", "Yours reward"));

    const widget take = panel.child("take_reward_button");
    // Offered where the completion's rule would take it now: a quest that is ready, and not on a friend's field.
    if (!reward.quest ||
        !framework().cmd_processor().dry_run(quests_processor().create_quest_complete_command(*reward.quest))) {
        take.hide();
        return own_reward::shown;
    }
    // The quest's id is copied into the action, which therefore does not depend on the local
    // reward once this method has returned.
    take.show().set_action([on_take = std::move(on_take), id = reward.quest->id] { on_take(id); });
    panel.child("take_reward_button_label").set_caption(tr("*MilitaryCompetitionTakeReward", "Take"));
    return own_reward::to_take;
}

void hide_place_reward_panels(const widget& page, double tablet_table_height)
{
    const double height = framework().device().is_phone ? phone_table_height : tablet_table_height;
    // These tags are optional, and a page that lacks one of them skips it. The caller's height
    // applies on devices that are not phones; phones use the constant above.
    for (const std::string_view tag : {"table_area", "competition_table", "table_area_bg"})
        if (const widget found = page.find_child(tag))
            found.set_height(height);
    page.child("place_reward").hide();
    page.child("reward_info").hide();
}

} // namespace city::competitions::contest
