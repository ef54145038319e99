// Place, extra and season rewards: which are due, how they are taken, the server's reward messages, and the season's
// rewards that are secured when the player leaves the clan.

#include "clans_competitions/clans_competitions_commands.h"
#include "clans_competitions/clans_competitions_manager.h"
#include "clans_competitions/clans_competitions_utils.h"
#include "clans_competitions/commands/clans_competitions_command_fake_take_rewards.h"
#include "clans_competitions/commands/clans_competitions_command_take_extra_rewards_for_competition.h"
#include "clans_competitions/commands/clans_competitions_command_take_rewards.h"
#include "clans_competitions/commands/clans_competitions_command_take_rewards_for_season.h"
#include "engine/clans_competitions/clans_competition_config.h"
#include "engine/commands/command_processor.h"
#include "engine/commands/local_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/state_node.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "support/text.h"

namespace city::clans_competitions {
namespace {

// Value of the "code" attribute that parse_messages looks for; messages with other codes are
// passed over.
constexpr std::string_view reward_message = "reward_for_competitions_of_neighborhoods";

constexpr prefixed_error log_error{"[clans_competitions] [clans_competitions_manager] "};

// Builds the comma-separated text that the season command takes, so {0, 2} becomes "0,2". An empty
// list gives an empty string, which the callers test to learn that there is nothing to take.
std::string get_params_string(const std::vector<std::int64_t>& list)
{
    std::vector<std::string> pieces;
    for (const std::int64_t value : list)
        pieces.push_back(to_text(value));
    return join(pieces, ",");
}

// Entries that are not numbers are dropped without a log line, so the result can be shorter than
// the input.
std::vector<std::int64_t> indexes_of(const std::vector<json_value>& values)
{
    std::vector<std::int64_t> indexes;
    for (const json_value& value : values)
        if (value.view().is_number())
            indexes.push_back(value.view().integer());
    return indexes;
}

/// The grants of one reward message, as the windows show them.
void show_reward_windows(std::string_view rewards)
{
    // Text that does not parse as JSON opens no window and logs nothing.
    const auto grants = json_value::parse(rewards);
    if (!grants)
        return;
    // Each grant gets a window of its own. With "main" as {"3": {"101": 5}} and "extra" as {"200":
    // {"101": 2}}, items ends as 101 = 7, place as 3 and threshold as 200, and the complex window
    // is shown.
    for (const json_view grant : grants->view().elements()) {
        name_map<amount> items;
        std::int64_t place = 0;
        double threshold = 0;
        // The key is the place and the value its items. If there were several keys, the items of
        // all of them would be merged, but only the last place would be kept.
        for (const auto& [key, entries] : grant["main"].members()) {
            place = to_integer(key).value_or(0);
            merge_tables_function(items, entries);
        }
        // The presence of "extra" picks the window; the competition window has no threshold to
        // show.
        const bool complex = static_cast<bool>(grant["extra"]);
        for (const auto& [key, entries] : grant["extra"].members()) {
            threshold = to_number(key).value_or(0);
            merge_tables_function(items, entries);
        }
        if (complex)
            clans_competitions_utils::show_complex_competition_rewards_dlg(items, place, threshold);
        else
            clans_competitions_utils::show_competition_rewards_dlg(items, place);
    }
}

} // namespace

// Adds numbers but lets text replace. With 5 already stored for an item, a value of 3 makes it 8,
// while "3" makes it 3. Non-empty text that is no integer stores 0, empty text leaves the stored
// amount alone, and other kinds of value are skipped. Because text overwrites, the order in which
// tables are merged can change the result.
void merge_tables_function(name_map<amount>& to, json_view items)
{
    for (const auto& [key, value] : items.members()) {
        if (value.is_number()) {
            to[std::string(key)] += value.integer();
        } else if (value.is_text()) {
            const std::string text = value.text();
            if (!text.empty())
                to.insert_or_assign(std::string(key), to_integer(text).value_or(0));
        }
    }
}

// A competition is due when its state is calculated and the player's entry is not marked as
// rewarded. Nullopt means that there is no player data at all, an empty list that nothing is due;
// take_competition_rewards logs a different error for each.
std::optional<std::vector<std::string>> clans_competitions_manager::check_need_take_rewards_for_competitions() const
{
    const json_view data = m_data.get_competitions_data().view();
    if (!data["user_datas"])
        return std::nullopt;
    std::vector<std::string> due;
    for (const auto& [key, entry] : data["user_datas"].members()) {
        // The number comes from the entry's own cn_number, not from the key it is stored under,
        // and the same text then finds the state.
        const std::string number = key_of(entry["cn_number"].number());
        const json_view state = data["states"][number];
        if (!entry["rewarded"].flag() && state && state["state"].as_number() == state_calculated)
            due.push_back(number);
    }
    return due;
}

// Extra rewards can be taken only while the competition is still running, unlike place rewards,
// which wait until it is calculated. The map holds at most one key, the active competition; an
// empty map covers every reason for having nothing to take.
std::map<std::int64_t, std::vector<extra_reward>> clans_competitions_manager::get_available_extra_rewards() const
{
    if (!is_active())
        return {};
    const auto number = m_data.get_active_competition_number();
    const json_view data = m_data.get_competitions_data().view();
    if (!number || !data["user_datas"] || !data["groups_datas"] || !data["user_datas"][*number])
        return {};
    const json_view state = data["states"][*number];
    if (data["user_datas"][*number]["extra_rewarded"].flag() || state["state"].as_number() != state_running ||
        !state["extra_rewards"])
        return {};

    // The rating measured against the thresholds is the one in groups_datas, not the player's own
    // rating in user_datas.
    const double rating = data["groups_datas"][*number]["rating_exp"].number();
    std::vector<extra_reward> rewards;
    for (const auto& [threshold, lists] : state["extra_rewards"].members()) {
        // Every threshold reached counts, not just the highest: a rating of 200 with thresholds
        // 100, 200 and 300 collects the rewards of 100 and 200. A threshold that is not a number
        // is skipped.
        const auto value = to_number(threshold);
        if (!value || rating < *value)
            continue;
        // A threshold holds a list of item tables. An item that occurs twice gives two entries,
        // which are not summed.
        for (const json_view items : lists.elements())
            for (const auto& [item, quantity] : items.members())
                rewards.push_back({.item_name = std::string(item), .quantity = quantity.integer(), .exp = *value});
    }
    if (rewards.empty())
        return {};
    return {{to_integer(*number).value_or(0), std::move(rewards)}};
}

// Returns positions counted from 1: if the steps at indexes 0 and 2 have user rewards, the result
// is {1, 3}. The reward indexes used elsewhere count from 0, so a caller has to add one before
// comparing.
std::set<std::int64_t> clans_competitions_manager::get_all_user_rewards_for_season(
    const std::optional<std::string>& season) const
{
    std::set<std::int64_t> positions;
    if (const auto* steps = get_season_rewards(season))
        for (std::size_t index = 0; index < steps->size(); ++index)
            if (!(*steps)[index].get_user_rewards().empty())
                positions.insert(static_cast<std::int64_t>(index) + 1);
    return positions;
}

// Collects the reward indexes, counted from 0, over every clan and competition recorded for the
// season. The set keeps an index once even if several competitions list it.
reward_set clans_competitions_manager::get_all_season_rating_rewards(const std::optional<std::string>& season) const
{
    if (!validate_neighborhood_manager() || !season)
        return {};
    reward_set rewards;
    for (const std::int64_t clan : m_data.get_season_clan_ids(*season))
        for (const json_value& competition : m_data.get_season_clan_competition_numbers(*season, clan))
            for (const json_value& index :
                m_data.get_season_ratings_rewards(*season, to_text(clan), key_of(competition.view().number())))
                if (index.view().is_number())
                    rewards.insert(index.view().integer());
    return rewards;
}

// Due means earned or held, not yet completed, and with something in it for the player. Earned {0,
// 1, 3}, held {2} and completed {0} leave {1, 2, 3}; if only positions 2 and 4 have user rewards,
// the season's list is {1, 3}.
due_season_map clans_competitions_manager::check_need_take_rewards_for_season_list(
    const std::vector<std::string>& seasons) const
{
    due_season_map due_seasons;
    for (const std::string& season : seasons) {
        reward_set due = get_all_season_rating_rewards(season);
        for (const std::int64_t index : indexes_of(m_data.get_season_holded_rewards(season)))
            due.insert(index);
        // Has to follow both inserts, so that a completed index is removed even when it is also
        // among the held ones.
        for (const std::int64_t index : indexes_of(m_data.get_season_rewards_completed(season)))
            due.erase(index);
        const auto with_user_rewards = get_all_user_rewards_for_season(season);
        std::vector<std::int64_t> list;
        for (const std::int64_t index : due)
            if (with_user_rewards.contains(index + 1))
                list.push_back(index);
        // Seasons with nothing due are left out, so callers can loop over the map without testing
        // for empty lists.
        if (!list.empty())
            due_seasons.insert_or_assign(season, std::move(list));
    }
    return due_seasons;
}

// Covers the known seasons except the current one, which
// check_need_take_rewards_for_current_season handles for a player about to leave the clan.
due_season_map clans_competitions_manager::check_need_take_rewards_for_seasons() const
{
    std::vector<std::string> seasons;
    for (const json_value& season : m_data.get_seasons())
        seasons.push_back(season.view().is_number() ? key_of(season.view().number()) : season.view().text());
    // When there is no current season, nothing is removed and all known seasons are checked.
    if (const auto current = get_current_season_num()) {
        const auto found = std::ranges::find(seasons, to_text(*current));
        if (found != seasons.end())
            seasons.erase(found);
    }
    return check_need_take_rewards_for_season_list(seasons);
}

due_season_map clans_competitions_manager::check_need_take_rewards_for_current_season() const
{
    const auto current = get_current_season_num();
    if (!current)
        return {};
    return check_need_take_rewards_for_season_list({to_text(*current)});
}

// Asks the command processor for a verdict through a dry run before the real command is issued. A
// friend-field refusal raises the need-check flag again, so that a later
// check_and_send_get_rewards_commands retries; any other refusal only returns false.
bool clans_competitions_manager::is_taken_here(const vorn_command& command)
{
    const rule_verdict verdict = framework().cmd_processor().dry_run(command);
    // The rules take the rewards on the player's own field alone: elsewhere they wait for his return.
    if (verdict.is_refused_as(refusal_kind::friend_field))
        m_data.set_need_check_rewards_to_take(true);
    return verdict.passes;
}

void clans_competitions_manager::check_and_send_get_extra_rewards_for_comp()
{
    for (const auto& [number, rewards] : get_available_extra_rewards()) {
        if (!is_taken_here(clans_competitions_command_take_extra_rewards_for_competition::create(to_text(number))))
            continue;
        // The window names a single threshold, so the highest one reached stands for all the
        // collected rewards: entries from 100 and 200 are shown with 200.
        double highest = 0;
        std::vector<reward_entry> entries;
        for (const extra_reward& reward : rewards) {
            highest = std::max(highest, reward.exp);
            entries.push_back({.item_name = reward.item_name, .quantity = reward.quantity});
        }
        // The window is handed over as the completion callback. It captures copies, so it does not
        // depend on the locals of this loop.
        clans_competitions_commands::take_extra_rewards_for_competition(to_text(number),
            [entries, highest] { clans_competitions_utils::show_extra_rewards_dlg(entries, highest); });
    }
}

// Does nothing until the need-check flag is set, then goes through extra rewards, place rewards
// and the seasons other than the current one. Each command is tried with is_taken_here before it
// is sent.
void clans_competitions_manager::check_and_send_get_rewards_commands()
{
    if (!m_data.get_need_check_rewards_to_take())
        return;
    // Tested before the flag is cleared, so that a missing neighborhood manager leaves the check
    // pending for the next call.
    const auto* neighborhoods = validate_neighborhood_manager();
    if (!neighborhoods)
        return;
    // Must be cleared before the first is_taken_here, which may set it again. Clearing it at the
    // end would lose that request for a retry.
    m_data.set_need_check_rewards_to_take(false);

    check_and_send_get_extra_rewards_for_comp();
    // Missing and empty lists are sorted out here because take_competition_rewards treats both as
    // errors. No window is passed, unlike for extra and season rewards: parse_messages shows the
    // place rewards from the server's message.
    if (const auto due = check_need_take_rewards_for_competitions();
        due && !due->empty() && is_taken_here(clans_competitions_command_take_rewards::create(join(*due, ","))))
        take_competition_rewards(due);
    const std::string clan_id = neighborhoods->get_own_neighborhood_id().value_or("");
    for (const auto& [season, list] : check_need_take_rewards_for_seasons())
        take_due_season_rewards(season, list, clan_id, get_season_rating(clan_id, season));
}

// Shared by the regular check and the callbacks for leaving the clan. The clan id and the rating
// are parameters because, in the second case, they can no longer be read from the membership.
void clans_competitions_manager::take_due_season_rewards(
    const std::string& season, const std::vector<std::int64_t>& list, const std::string& clan_id, double rating)
{
    // An empty list skips the dry run and goes on to take_season_rewards, which logs it.
    const std::string indexes = get_params_string(list);
    if (!indexes.empty() &&
        !is_taken_here(clans_competitions_command_take_rewards_for_season::create(season, indexes, clan_id)))
        return;
    take_season_rewards(season, list, clan_id,
        [season, list, rating] { clans_competitions_utils::show_season_rewards_dlg(season, list, rating); }, {});
}

// A missing list and an empty one both end in on_error without a command being sent; only the log
// text differs.
void clans_competitions_manager::take_competition_rewards(
    const std::optional<std::vector<std::string>>& list, callback on_complete, callback on_error)
{
    if (!list) {
        log_error("[take_competition_rewards] no list");
        return call_if_set(on_error);
    }
    const std::string numbers = join(*list, ",");
    if (numbers.empty()) {
        log_error("[take_competition_rewards] empty list");
        return call_if_set(on_error);
    }
    clans_competitions_commands::take_rewards(numbers, std::move(on_complete), std::move(on_error));
}

// Only the list is checked here. The season and the clan id are passed on as they are, even when
// they are empty.
void clans_competitions_manager::take_season_rewards(const std::optional<std::string>& season,
    const std::vector<std::int64_t>& list, const std::string& clan_id, callback on_complete, callback on_error)
{
    const std::string indexes = get_params_string(list);
    if (indexes.empty()) {
        log_error("[take_season_rewards] empty list");
        return call_if_set(on_error);
    }
    clans_competitions_commands::take_rewards_for_season(
        season, indexes, clan_id, std::move(on_complete), std::move(on_error));
}

// Fills in the current season and the player's own clan, then uses the overload above. A missing
// season is an error, but a missing neighborhood manager or clan just becomes an empty clan id.
void clans_competitions_manager::take_season_rewards(
    const std::vector<std::int64_t>& list, callback on_complete, callback on_error)
{
    const auto season = get_current_season_num();
    if (!season) {
        log_error("[take_season_rewards] no current season");
        return call_if_set(on_error);
    }
    const auto* neighborhoods = validate_neighborhood_manager();
    const std::string clan_id = neighborhoods ? neighborhoods->get_own_neighborhood_id().value_or("") : "";
    take_season_rewards(to_text(*season), list, clan_id, std::move(on_complete), std::move(on_error));
}

// Must run while the player is still a member; call_leave_neighborhood_callbacks later runs what
// is prepared here. Only the current season is covered.
void clans_competitions_manager::append_leave_neighborhood_callbacks()
{
    const auto* neighborhoods = validate_neighborhood_manager();
    if (!neighborhoods)
        return;
    // Dropping the earlier callbacks keeps a second preparation from taking the same rewards
    // twice.
    m_leave_neighborhood_callbacks.clear();
    // The membership is gone when these run: the clan and its rating are read now.
    const std::string clan_id = neighborhoods->get_own_neighborhood_id().value_or("");
    for (const auto& [season, list] : check_need_take_rewards_for_current_season()) {
        const double rating = get_season_rating(clan_id, season);
        // The season and the list are copied because the map they belong to is gone after the
        // loop.
        m_leave_neighborhood_callbacks.push_back(
            [this, season = season, list = list, clan_id, rating] { take_due_season_rewards(season, list, clan_id, rating); });
    }
}

// Uses up one announcement: true means that the text was on the list and has been removed. If the
// same text was announced twice, two calls succeed and the third returns false.
bool clans_competitions_manager::take_announced_rewards(std::string_view rewards)
{
    const auto found = std::ranges::find(*m_announced_rewards, rewards);
    if (found == m_announced_rewards->end())
        return false;
    std::vector<std::string>& announced = m_announced_rewards.write();
    announced.erase(announced.begin() + (found - m_announced_rewards->begin()));
    return true;
}

void clans_competitions_manager::call_leave_neighborhood_callbacks()
{
    // Emptying the member first means that each callback runs once, and that one which registers
    // new callbacks does not disturb this loop.
    const auto callbacks = std::exchange(m_leave_neighborhood_callbacks, {});
    for (const callback& run : callbacks)
        run();
}

// Picks the reward messages out of the country node. Each one is noted as announced and then
// scheduled as a local command, whose success opens the windows.
void clans_competitions_manager::parse_messages(const state_node& state)
{
    if (!is_active())
        return;
    const state_node* country = state.get_country_node();
    const state_node* messages = country ? country->find("messages") : nullptr;
    if (!messages)
        return;
    for (const state_node& message : messages->get_childs_vector()) {
        if (message.get_attribute("code") != reward_message)
            continue;
        const std::string rewards = message.get_attribute("rewards", "");
        // Recorded before the command with the same text is scheduled, so take_announced_rewards
        // can already find it when the command runs.
        m_announced_rewards.write().push_back(rewards);
        schedule(
            clans_competitions_command_fake_take_rewards::create(rewards), [rewards] { show_reward_windows(rewards); },
            [] { log_error("[parse_messages] fake_take_rewards failed"); });
    }
}

std::vector<json_value> clans_competitions_manager::get_season_rewards_completed(const std::string& season) const
{
    return m_data.get_season_rewards_completed(season);
}

std::vector<json_value> clans_competitions_manager::get_season_holded_rewards(const std::string& season) const
{
    return m_data.get_season_holded_rewards(season);
}

void clans_competitions_manager::set_season_rewards_completed(
    const std::string& season, const std::vector<json_value>& list)
{
    m_data.set_season_rewards_completed(season, list);
}

void clans_competitions_manager::set_season_holded_rewards(
    const std::string& season, const std::vector<json_value>& list)
{
    m_data.set_season_holded_rewards(season, list);
}

// Held comes before completed. Both have the same type, so swapped arguments would still compile.
void clans_competitions_manager::set_season_reward_lists(
    const std::string& season, const std::vector<json_value>& held, const std::vector<json_value>& completed)
{
    m_data.set_season_reward_lists(season, held, completed);
}

std::optional<bool> clans_competitions_manager::get_competition_extra_rewarded(const std::string& cn_number) const
{
    return m_data.get_competition_extra_rewarded(cn_number);
}

void clans_competitions_manager::set_competition_extra_rewarded(const std::string& cn_number, bool extra_rewarded)
{
    m_data.set_competition_extra_rewarded(cn_number, extra_rewarded);
}

void clans_competitions_manager::remove_competitions_data(const std::vector<std::string>& cn_numbers)
{
    m_data.remove_competitions_data(cn_numbers);
}

// Has three outcomes: nullopt without a config or a season, an empty string for a number that is
// invalid or out of range, and otherwise the season's person. Seasons count from 1, so with four
// seasons "1" reads element 0 and "5" gives the empty string.
std::optional<std::string> clans_competitions_manager::get_person_for_season(
    const std::optional<std::string>& season) const
{
    const auto* seasons = get_seasons_config();
    if (!seasons || !season)
        return std::nullopt;
    const auto number = to_integer(*season);
    if (!number || *number < 1 || *number > static_cast<std::int64_t>(seasons->size()))
        return "";
    return (*seasons)[static_cast<std::size_t>(*number) - 1].person;
}

std::string clans_competitions_manager::get_person_for_current_season() const
{
    const clans_season_config* season = get_current_seasons_config();
    return season ? season->person : "";
}

// This person belongs to the competitions' own config, not to a season; the place and extra reward
// windows use it.
std::string clans_competitions_manager::get_person_for_competitions_of_neighborhoods() const
{
    const auto* config = get_competitions_of_neighborhoods_config();
    return config ? config->person : "";
}

} // namespace city::clans_competitions
