/*
 * Answers what the windows of a classic competition show and carries out their button presses. The
 * top window's controller creates the city_competition and shares it with the rewards and rules
 * controller, so both work from the same downloaded tops. Each controller picks the world or the
 * local top by its own switch. Rewards are taken by first reporting the quest's goals as reached
 * and then asking for the quest's reward.
 */
#include "engine/competitions/city_competition_controller.h"

#include "engine/competitions/city_competition_windows.h"
#include "engine/competitions/competition_history_controller.h"
#include "engine/competitions/competition_registry.h"
#include "engine/competitions/competition_reward_windows.h"
#include "engine/engine.h"
#include "engine/model/object_factory.h"
#include "engine/quests/quests_processor.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/windows.h"
#include "support/containers.h"

namespace city {
namespace {

struct country_flags_config {
    static constexpr std::string_view section = "country_flags";
    explicit country_flags_config(json_view source) : textures(source) {}

    // The whole section serves as the map, from a country's name to its flag's texture.
    json_view textures;
};

/// Its goals are reached by the points, which only the competition knows of.
void take_score_reward(const vorn_quest& quest)
{
    // Each goal is reported as "class:action" with its full count, and only then is the reward
    // taken.
    for (const vorn_quest_goal& goal : quest.goals)
        quests_processor().fire_event(goal.object_klass + ':' + goal.object_action, goal.count);
    take_quest_reward(quest);
}

} // namespace

std::string city_competition_controller::get_date_begin() const
{
    return to_text(competition_history_item(m_competition->quest()).start_begin_date());
}

std::string city_competition_controller::get_date_expired() const
{
    return to_text(competition_history_item(m_competition->quest()).start_end_date());
}

int city_competition_controller::top_rewards_count() const
{
    return count_of(get_top_rewards());
}

/// The player at the edge of the nearest top, or the last one known above it.
const competition_top_row* city_competition_controller::row_to_pass() const
{
    // The last matching row wins, which relies on rows running from the best place down: for an
    // edge of 10 and rows at 1 to 8 and 12, it is the row at 8. Separators are skipped, since
    // their place is one that is left out. For the first place the edge is 0 and nothing matches.
    // The pointer leads into the top's rows and does not outlast their replacement by a reply.
    const int edge = m_competition->nearest_top(kind(), player_position());
    const competition_top_row* found = nullptr;
    for (const competition_top_row& row : m_competition->top(kind()).rows)
        if (row.source_type == competition_top_row::fetched && row.player_position > 0 && row.player_position <= edge)
            found = &row;
    return found;
}

int city_competition_controller::nearest_top() const
{
    // Tied to a known row, so that the place and the points to it are either both given or both 0.
    return row_to_pass() ? m_competition->nearest_top(kind(), player_position()) : 0;
}

amount city_competition_controller::nearest_top_points() const
{
    const competition_top_row* rival = row_to_pass();
    // One point more than the rival is needed: 1200 against the player's 1000 gives 201. The top
    // can lag behind the player's rating, so a player who already has more still sees 1.
    return rival ? std::max<amount>(rival->rating + 1 - player_points(), 1) : 0;
}

void city_competition_controller::on_info_button_pressed()
{
    // shared_from_this needs this controller to be owned by a shared_ptr; the window's parameters
    // then share in owning it.
    show_dialog(city_competition_rules_dlg_name, city_competition_dlg_params{shared_from_this()});
}

void city_competition_controller::on_cell_info_button_pressed(int index) const
{
    if (const competition_top_reward* reward = element_at(get_top_rewards(), index))
        framework().dialogs().show_object_info_msgbox(reward->object_type_name);
}

void city_competition_controller::on_get_reward_button_pressed() const
{
    // The loop runs over its own copy of the list, so taking a reward does not disturb it.
    // is_waiting holds only for a quest that was found, which the dereference below relies on.
    for (const competition_score_reward& reward : get_score_rewards())
        if (is_waiting(reward, player_points()))
            take_score_reward(*quests_processor().get_quest_by(reward.quest_id));
}

void city_competition_controller::on_get_gift_button_pressed(int position) const
{
    // Kept in a local, as the reward pointer leads into it. The position counts only the rewards
    // whose quest was found.
    const score_reward_list rewards = get_score_rewards();
    const competition_score_reward* reward = element_at(rewards, position - 1);
    if (!reward)
        return;
    const vorn_quest& quest = *quests_processor().get_quest_by(reward->quest_id);
    if (is_waiting(*reward, player_points()))
        take_score_reward(quest);
    else if (const item_amounts items = quests_processor().get_show_rewards(quest); !items.empty())
        framework().dialogs().show_object_info_msgbox(items.begin()->first);
}

void city_competition_controller::close_all_competition_dialogs() const
{
    for (const std::string_view tag :
        {city_competition_rules_dlg_name, city_competition_rewards_dlg_name, city_competition_top_dlg_name})
        framework().windows().find_window(tag).end_dialog();
}

city_competition_top_dlg_controller::city_competition_top_dlg_controller(const vorn_quest& competition_quest)
    : m_competition(std::make_shared<city_competition>(competition_quest)),
      m_rewards(std::make_shared<city_competition_controller>(m_competition))
{
}

bool city_competition_top_dlg_controller::calculated() const
{
    return competition_history_item(m_competition->quest()).calculated();
}

const competition_info* city_competition_top_dlg_controller::get_competition_info() const
{
    return competition_manager().get_competition(m_competition->quest().id);
}

std::int64_t city_competition_top_dlg_controller::get_time_remaining_sec() const
{
    return competition_history_item(m_competition->quest()).get_time_remaining_sec();
}

int city_competition_top_dlg_controller::get_place_max(int row_count) const
{
    // With ranges ending at 10 and 100, 7 rows give 10 and 150 rows give 150, as no range holds
    // them. The participation bound equals the starting value and so never counts as a top.
    int smallest = participation_position;
    for (const competition_top_reward& reward : m_competition->top_rewards(manager_instance))
        if (reward.position_max >= row_count)
            smallest = std::min(smallest, reward.position_max);
    return smallest == participation_position ? row_count : smallest;
}

std::string city_competition_top_dlg_controller::get_country_code(std::string_view country_name) const
{
    const auto* flags = framework().object_factory().config<country_flags_config>();
    return flags ? flags->textures[country_name].text() : "";
}

void city_competition_top_dlg_controller::on_gifts_button_pressed() const
{
    // The rewards window goes by the data_source_bool of m_rewards, which manager_instance does
    // not change.
    show_dialog(city_competition_rewards_dlg_name, city_competition_dlg_params{m_rewards});
}

bool city_competition_top_dlg_controller::on_show_extra_pressed() const
{
    m_rewards->show_extra();
    return true;
}

bool city_competition_top_dlg_controller::on_back_button_pressed() const
{
    show_competition_history();
    return true;
}

} // namespace city
