// The seasons, the running competition, its participants and the tops, as the windows and the clan screens ask.

#include "clans_competitions/clans_competitions_manager.h"

#include "engine/clans_competitions/clans_competition_config.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/platform/strings.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "support/text.h"

namespace city::clans_competitions {
namespace {

// Turns a season number, counted from 1, into a pointer into the config's list. With three
// seasons, 1 gives element 0 and 3 gives element 2, while 0, 2.5 and 4 give null. The tests come
// before the cast, so only a whole number within range is converted. The pointer is borrowed and
// lasts no longer than the list.
const clans_season_config* season_at(const std::vector<clans_season_config>* seasons, std::optional<double> number)
{
    if (!seasons || !number || *number < 1 || *number > static_cast<double>(seasons->size()) ||
        *number != std::floor(*number))
        return nullptr;
    return &(*seasons)[static_cast<std::size_t>(*number) - 1];
}

// A missing text and one that is not a number both become nullopt, which season_at answers with
// null.
std::optional<double> number_of(const std::optional<std::string>& text)
{
    return text ? to_number(*text) : std::nullopt;
}

} // namespace

const std::vector<clans_season_config>* clans_competitions_manager::get_seasons_config() const
{
    const auto* config = get_clans_competition_config();
    return config ? config->get_seasons_config() : nullptr;
}

// In milliseconds, while the competition's dates are in seconds. Without a config it is 0, and
// get_seasons_end_date then adds nothing for the competitions still to come.
millis clans_competitions_manager::get_competition_approximate_duration() const
{
    const auto* config = get_clans_competition_config();
    const auto* extra = config ? config->get_seasons_extra_config() : nullptr;
    return extra ? extra->approximate_duration : 0;
}

std::optional<int> clans_competitions_manager::get_current_season_num() const
{
    return m_data.get_current_season_num();
}

// Null when either the season number or its config entry is missing; the getters for name, icon
// and person each supply their own fallback for that.
const clans_season_config* clans_competitions_manager::get_current_seasons_config() const
{
    const auto number = get_current_season_num();
    return season_at(get_seasons_config(), number ? std::optional<double>(*number) : std::nullopt);
}

std::optional<bool> clans_competitions_manager::is_first_competition_in_season() const
{
    return m_data.is_first_competition_in_season();
}

std::optional<bool> clans_competitions_manager::is_last_competition_in_season() const
{
    return m_data.is_last_competition_in_season();
}

// Null means an unknown season, which is not the same as a season with an empty list of steps.
// Reward indexes count from 0 into this vector, and the pointer refers to the config's own data.
const std::vector<season_reward_step>* clans_competitions_manager::get_season_rewards(
    const std::optional<std::string>& season) const
{
    const clans_season_config* config = season_at(get_seasons_config(), number_of(season));
    return config ? &config->get_season_rewards() : nullptr;
}

// The placeholder covers both a missing season and a description key whose text comes back empty.
std::string clans_competitions_manager::get_season_name() const
{
    const clans_season_config* season = get_current_seasons_config();
    const std::string text = season ? get_client_string(season->description_key) : "";
    return text.empty() ? "Season Name" : text;
}

// Goes through the season's number as text, so the range check of season_at applies here too. A
// missing season is nullopt, whereas the two icon getters below return an empty string for it.
std::optional<std::string> clans_competitions_manager::get_season_icon() const
{
    const auto number = get_current_season_num();
    if (!number)
        return std::nullopt;
    return get_icon_for_season(to_text(*number));
}

std::optional<std::string> clans_competitions_manager::get_icon_for_season(
    const std::optional<std::string>& season) const
{
    const clans_season_config* config = season_at(get_seasons_config(), number_of(season));
    if (!config)
        return std::nullopt;
    return config->icon;
}

std::string clans_competitions_manager::get_season_gui_icon() const
{
    const clans_season_config* season = get_current_seasons_config();
    return season ? season->gui_icon : "";
}

std::string clans_competitions_manager::get_season_rewards_icon() const
{
    const clans_season_config* season = get_current_seasons_config();
    return season ? season->rewards_icon : "";
}

double clans_competitions_manager::get_season_rating(
    const std::optional<std::string>& neighborhood_id, const std::optional<std::string>& season) const
{
    if (!neighborhood_id || !season)
        return 0;
    return m_data.get_season_rating(neighborhood_id, season);
}

// The season counts as complete when the competition's number lies outside its range, both ends of
// which still belong to it. For a season of competitions 10 to 15, number 15 is not complete,
// while 16 and 9 are. Missing information or a number that cannot be read also counts as complete.
bool clans_competitions_manager::is_season_complete() const
{
    // The argument true also accepts a competition that is not active, so a pause between two
    // competitions does not by itself end the season.
    const auto competition = m_data.get_active_competition_info(true);
    const clans_season_config* season = get_current_seasons_config();
    if (!competition || !season)
        return true;
    const auto number = to_number(competition->cn_number);
    return !number || *number < static_cast<double>(season->start_cn_number) ||
        *number > static_cast<double>(season->end_cn_number);
}

bool clans_competitions_manager::is_multiply_scores_action_enabled() const
{
    const clans_season_config* season = get_current_seasons_config();
    const auto competition = m_data.get_active_competition_info();
    const auto number = competition ? to_number(competition->cn_number) : std::nullopt;
    if (!season || !number)
        return false;
    // The configured keys are positions within the season, counted from 1. With a season starting
    // at competition 20, key 3 means competition 22.
    return std::ranges::any_of(season->get_multiply_scores_actions(),
        [&](std::int64_t key) { return static_cast<double>(season->start_cn_number + key - 1) == *number; });
}

// Estimates the end in seconds, or gives 0 when the season is complete or its data is missing.
double clans_competitions_manager::get_seasons_end_date() const
{
    if (is_season_complete())
        return 0;
    const auto state = m_data.get_competition_state_info();
    const clans_season_config* season = get_current_seasons_config();
    if (!state || !season)
        return 0;
    const double cn_number = (*state)["cn_number"].number();
    // Takes the end of the present competition and adds the approximate duration for each one left
    // in the season. With end date 1000000, present number 13, last number 15 and a duration of
    // 600000000 ms, that is 1000000 + 2 * 600000 = 2200000. The division by 1000 turns
    // milliseconds into seconds.
    return (*state)["end_date"].number() +
        (static_cast<double>(season->end_cn_number) - cn_number) *
        static_cast<double>(get_competition_approximate_duration()) / 1000;
}

// Adds the is_active test that m_data is not asked for when methods of this class read from it
// directly.
std::optional<competition_info> clans_competitions_manager::get_active_competition_info(bool not_only_active) const
{
    return is_active() ? m_data.get_active_competition_info(not_only_active) : std::nullopt;
}

std::optional<json_value> clans_competitions_manager::get_competition_state_info() const
{
    return is_active() ? m_data.get_competition_state_info() : std::nullopt;
}

// Missing information or a missing end date counts as over. The end itself is already outside: a
// competition ending at 500 is over when the server time is 500.
bool clans_competitions_manager::check_competition_is_over(const std::optional<competition_info>& competition)
{
    return !competition || !competition->end_date ||
        *competition->end_date <= static_cast<double>(game().get_server_time_sec());
}

// Missing information gives false here, while check_competition_is_over gives true for it.
bool clans_competitions_manager::is_competition_calculated(const std::optional<competition_info>& competition)
{
    return competition && competition->state == state_calculated;
}

// Nullopt means that the player has no entry for this competition; update_clan_rating_exp relies
// on that to tell whether he takes part.
std::optional<own_participant_info> clans_competitions_manager::get_own_participant_info_in_competition(
    const std::optional<std::string>& cn_number) const
{
    if (!cn_number)
        return std::nullopt;
    const json_view entry = m_data.get_competitions_data()["user_datas"][*cn_number];
    if (!entry)
        return std::nullopt;
    return own_participant_info{
        .cn_number = entry["cn_number"].as_integer(),
        .rating_exp = entry["rating_exp"].number(),
        .rewarded = entry["rewarded"].flag(),
        .extra_rewarded = entry["extra_rewarded"].flag(),
    };
}

// Lists the members of one clan with their points in the competition. Without clan_id the player's
// own clan is meant. An empty result stands for a missing manager, competition or clan record
// alike.
neighborhood::participants_info clans_competitions_manager::get_participants_for_active_competition_info(
    std::optional<std::string_view> clan_id) const
{
    const auto* neighborhoods = validate_neighborhood_manager();
    if (!neighborhoods) {
        errlog("[clans_competitions] [clans_competitions_manager] [get_participants_for_active_competition_info] no "
               "neighborhood_manager");
        return {};
    }
    const std::string own_id = neighborhoods->get_own_neighborhood_id().value_or("");
    const bool other_clan = clan_id && *clan_id != own_id;
    auto competition = m_data.get_active_competition_info();
    // Another clan can still be viewed when no competition is active, by falling back to one that
    // is not. The player's own clan gets no such fallback and ends with an empty result.
    if (!competition && other_clan)
        if ((competition = m_data.get_active_competition_info(true)))
            competition->neighborhood_id = std::string(*clan_id);
    if (!competition)
        return {};

    // A clan that is not found becomes a default record, whose empty id ends the method just
    // below.
    const neighborhood::neighborhood_info record =
        clan_id ? [&] {
            const auto cached = neighborhoods->get_neighborhood_info(std::string(*clan_id), true);
            return cached ? *cached : neighborhood::neighborhood_info{};
        }()
                : neighborhoods->get_own_neighborhood();
    if (record.id.empty())
        return {};

    neighborhood::participants_info participants;
    // Members without points for this competition are kept with a default entry, so the result has
    // one entry for each member.
    for (const auto& [id, member] : record.users) {
        const auto points = member.cn_info.find(competition->cn_number);
        participants.insert_or_assign(id,
            points == member.cn_info.end() ? participant_info{}
                                           : participant_info{.rating_exp = points->second, .is_participating = true});
    }
    // The player's own points come from his competition data instead of the clan record. Only an
    // existing entry is replaced, so he is not added to a clan he is not in.
    const auto own = participants.find(game().user_id);
    if (own != participants.end())
        if (const auto mine = get_own_participant_info_in_competition(competition->cn_number))
            own->second = {.rating_exp = mine->rating_exp, .is_participating = true};
    return participants;
}

double clans_competitions_manager::get_state_current_competition_rating_exp(
    const neighborhood::neighborhood_info& record) const
{
    return m_data.get_state_current_competition_rating_exp(&record);
}

// Points count only while the competition runs and the player has an entry in it; otherwise the
// change is dropped without a log line.
void clans_competitions_manager::update_clan_rating_exp(amount delta, std::string_view user_id)
{
    if (!is_active())
        return;
    const auto competition = m_data.get_active_competition_info();
    if (!competition || check_competition_is_over(competition) ||
        !get_own_participant_info_in_competition(competition->cn_number))
        return;
    m_data.update_clan_rating_exp(
        competition->neighborhood_id, competition->cn_number, static_cast<double>(delta), std::string(user_id));
}

// Without a current season no request is made and none of the callbacks is run from here.
void clans_competitions_manager::get_season_top_place_data(const std::string& clan_id, place_callbacks callbacks)
{
    const auto season = get_current_season_num();
    if (!season)
        return;
    m_data.get_season_top_place_data(clan_id, to_text(*season), std::move(callbacks));
}

// Keeps the last calculated competition within the current season's end. If the season ends with
// 15, a calculated "17" becomes "15", while "12" is returned unchanged. Text that is not a number
// also comes back as it is.
std::optional<std::string> clans_competitions_manager::get_last_actual_season_competion_numer() const
{
    const auto calculated = m_data.get_last_calculated_state();
    const auto number = number_of(calculated);
    if (!calculated)
        return std::nullopt;
    const auto season = m_data.get_current_season_info();
    if (number && season && season->end_cn_number && static_cast<double>(*season->end_cn_number) < *number)
        return to_text(*season->end_cn_number);
    return calculated;
}

} // namespace city::clans_competitions
