#pragma once

#include "engine/notifications.h"
#include "engine/quests/quest.h"

#include <string>
#include <string_view>
#include <vector>

/// The classic city competition, which the engine runs itself: a world top and a local one, with rewards for ranges of
/// places and for numbers of points.
namespace city {

/// A top has arrived, or has failed to.
constexpr event_name competition_history_global_event{
    "competition_history_provider_id", "competition_history_global_event_id"};
constexpr event_name competition_history_local_event{
    "competition_history_provider_id", "competition_history_local_event_id"};

/// Both bounds of the reward that is given for taking part at all.
constexpr int participation_position = 999'999;

struct competition_top_reward {
    explicit competition_top_reward(json_view source);

    int position_min = 0; ///< The best place of the range.
    int position_max = 0;
    std::string object_type_name;
    vorn_quest_id quest_id = 0; ///< The quest that pays the prize of the range; 0 for none.
};

struct competition_score_reward {
    amount points = 0;
    bool is_taken = false;
    vorn_quest_id quest_id = 0; ///< The quest that hands it out.
};

using score_reward_list = std::vector<competition_score_reward>;

/// The facet of a classic competition's quest, from its member "city_competition".
struct city_competition_info {
    explicit city_competition_info(json_view quest);

    bool is_classic = false;
    std::string competition_prefix; ///< Selects texts of its own; empty for the default ones.
    std::vector<competition_top_reward> world_rewards;
    std::vector<competition_top_reward> local_rewards;
    std::vector<vorn_quest_id> score_quests; ///< Each is earned at its `points`.
    name_map<std::string> shop_categories;   ///< Where the player is sent: "extra", "tax", "pick" and "clear".
};

struct competition_info;

/// The prizes of ranges of places that the competition's quest lists under "post_rewards", of the world top
/// (`global`) or of the local one; none for a record without a quest.
const std::vector<competition_top_reward>& get_post_rewards(const competition_info& competition, bool global);

score_reward_list get_score_rewards(const vorn_quest& competition_quest);
/// Earned and not taken, and its quest has started.
bool is_waiting(const competition_score_reward& reward, amount player_points);
int count_waiting_score_rewards(const score_reward_list& score_rewards, amount player_points);

struct competition_top_row {
    /// Any other kind is drawn like a player.
    enum source_type_t : int { fetched = 0, separator = 1 };

    explicit competition_top_row(json_view source);

    source_type_t source_type = fetched;
    std::string player_id;
    int player_position = 0;      ///< 0 or less when unknown; of a separator, the first place that is left out.
    int player_position_diff = 0; ///< Below 0 the player rose.
    amount rating = 0;
    std::string first_name;
    std::string last_name;
    std::string city_name;
    std::string country_name;
};

enum class city_top_kind { world, local };
enum city_top_state { city_top_loaded = 0, city_top_loading = 1, city_top_failed = 2 };

struct city_top {
    city_top_state last_error = city_top_loading;
    std::vector<competition_top_row> rows;
};

/// One competition for as long as its windows are open. It asks for both tops when it is made.
class city_competition {
public:
    explicit city_competition(const vorn_quest& quest);

    const vorn_quest& quest() const { return m_quest; }
    const city_competition_info& info() const { return m_quest.facet<city_competition_info>(); }
    const city_top& top(city_top_kind kind) const { return kind == city_top_kind::world ? m_world : m_local; }
    const std::vector<competition_top_reward>& top_rewards(city_top_kind kind) const;

    amount rating() const;
    /// -1 when the player has no place.
    int position(city_top_kind kind) const;
    /// The worst place of the next better range of rewarded places; 0 for the first place.
    int nearest_top(city_top_kind kind, int place) const;

    /// The shop, on what earns points in that way.
    void show_shop(std::string_view way) const;

private:
    void request_top(city_top& target, std::string_view scope, event_name arrival);

    const vorn_quest& m_quest;
    city_top m_world;
    city_top m_local;
    lifetime m_life;
};

} // namespace city
