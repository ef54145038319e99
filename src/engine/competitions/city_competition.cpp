/*
 * Reads a classic competition's settings out of its quest and holds its two tops, the world one
 * and the local one. Constructing a city_competition starts one download per top; each reply, good
 * or failed, replaces that top's state and rows and is then announced by the top's own event.
 * Places, rewards and the next target are worked out on request from those rows and the quest's
 * facet, while the rating comes from the competition manager. Score rewards are rebuilt from the
 * quests processor at each call, so they mirror the quests as they stand then.
 */
#include "engine/competitions/city_competition.h"

#include "engine/competitions/competition_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform/http.h"
#include "engine/platform/networks.h"
#include "engine/quests/quests_processor.h"
#include "engine/ui/dialogs.h"
#include "support/containers.h"

namespace city {
namespace {

city_top read_top(std::string_view reply_text)
{
    // Text that does not parse becomes an empty value, which has no "list" array and so ends as a
    // failed top. An empty array still counts as loaded, with no rows.
    const json_value reply = json_value::parse(reply_text).value_or(json_value());
    if (reply["list"].is_array())
        return {city_top_loaded, reply["list"].records<competition_top_row>()};
    conlog("[city_competition] the reply holds no top");
    return {city_top_failed};
}

} // namespace

competition_top_reward::competition_top_reward(json_view source)
    : position_min(source["position_min"].small(participation_position)),
      position_max(source["position_max"].small(position_min)), object_type_name(source["object_type_name"].text()),
      quest_id(source["quest_id"].integer())
{
}

city_competition_info::city_competition_info(json_view quest)
{
    const json_view source = quest["city_competition"];
    // The facet can be asked of any quest: without the member this is false and the lists below
    // stay empty.
    is_classic = source.is_object();
    competition_prefix = source["competition_prefix"].text();
    world_rewards = source["world_rewards"].records<competition_top_reward>();
    local_rewards = source["local_rewards"].records<competition_top_reward>();
    score_quests = source["score_quests"].integers();
    for (const auto& [way, category] : source["shop_categories"].members())
        shop_categories.emplace(way, category.text());
}

namespace {

/// The member "post_rewards" of a competition's quest: its prizes by places, of the world top and the local one.
struct competition_post_rewards {
    explicit competition_post_rewards(json_view quest)
        : world(quest["post_rewards"]["world"].records<competition_top_reward>()),
          local(quest["post_rewards"]["local"].records<competition_top_reward>())
    {
    }

    std::vector<competition_top_reward> world;
    std::vector<competition_top_reward> local;
};

} // namespace

const std::vector<competition_top_reward>& get_post_rewards(const competition_info& competition, bool global)
{
    // Gives the function something lasting to return by reference when there is no quest.
    static const std::vector<competition_top_reward> none;
    if (!competition.quest_event_base)
        return none;
    const auto& rewards = competition.quest_event_base->facet<competition_post_rewards>();
    return global ? rewards.world : rewards.local;
}

score_reward_list get_score_rewards(const vorn_quest& competition_quest)
{
    score_reward_list rewards;
    // Ids whose quest is not found are left out, so an index into the result can differ from the
    // one in score_quests.
    for (const vorn_quest_id id : competition_quest.facet<city_competition_info>().score_quests)
        if (const vorn_quest* quest = quests_processor().get_quest_by(id))
            rewards.push_back({quest->points, quest->completed, id});
    return rewards;
}

bool is_waiting(const competition_score_reward& reward, amount player_points)
{
    // Whether the quest has started is read now, but is_taken is as old as the reward list. A
    // reward at 500 points waits from exactly 500 on.
    const vorn_quest* quest = quests_processor().get_quest_by(reward.quest_id);
    return quest && quest->started && player_points >= reward.points && !reward.is_taken;
}

int count_waiting_score_rewards(const score_reward_list& score_rewards, amount player_points)
{
    return static_cast<int>(
        std::ranges::count_if(score_rewards, [&](const auto& reward) { return is_waiting(reward, player_points); }));
}

competition_top_row::competition_top_row(json_view source)
    : source_type(source_type_t(source["source_type"].small())), player_id(source["uid"].text()),
      player_position(source["place"].small()), player_position_diff(source["place_diff"].small()),
      rating(source["rating"].integer()), first_name(source["f_name"].text()), last_name(source["l_name"].text()),
      city_name(source["c_name"].text()), country_name(source["country_name"].text())
{
}

// The quest is kept by reference and must outlive this object. Both tops read as loading until
// their replies come.
city_competition::city_competition(const vorn_quest& quest) : m_quest(quest)
{
    request_top(m_world, "world", competition_history_global_event);
    request_top(m_local, "local", competition_history_local_event);
}

void city_competition::request_top(city_top& target, std::string_view scope, event_name arrival)
{
    // A failed request has no text, which reads as no top.
    const auto receive = m_life.guard([&target, arrival](const vorn_net_param_scripting& param) {
        // The top is filled before the event goes out, so that listeners find the new rows. target
        // is a member of this object, which is why the callback is guarded by m_life.
        target = read_top(param.data);
        framework().notify_center().fire_event(arrival, call_async);
    });
    const std::string url = fmt::format("{}/get_city_competition_top?user_id={}&competition_id={}&scope={}",
        framework().backend_connection().game_server, percent_encode(framework().networks().get_user_id()), m_quest.id,
        scope);
    framework().http_service().download(url, {.complete_callback = receive, .error_calback = receive});
}

const std::vector<competition_top_reward>& city_competition::top_rewards(city_top_kind kind) const
{
    return kind == city_top_kind::world ? info().world_rewards : info().local_rewards;
}

amount city_competition::rating() const
{
    return competition_manager().get_competition_points(m_quest.id);
}

int city_competition::position(city_top_kind kind) const
{
    const std::string& player = framework().networks().get_user_id();
    int place = 0;
    // The player's own row in the top takes precedence, and the manager's record is asked only
    // when there is none. A place of 0 or less from either becomes -1.
    if (const auto* own = find_first(top(kind).rows, [&](const auto& row) { return row.player_id == player; }))
        place = own->player_position;
    else if (const competition_info* standing = competition_manager().get_competition(m_quest.id))
        place = kind == city_top_kind::world ? standing->global : standing->regional;
    return place > 0 ? place : -1;
}

int city_competition::nearest_top(city_top_kind kind, int place) const
{
    if (place == 1)
        return 0;
    // With ranges ending at 1, 10 and 100, place 57 gives 10, place 10 gives 1, and an unknown
    // place gives 100. Starting from 1 leaves the first place as the target when no better range
    // is listed.
    int nearest = 1;
    for (const competition_top_reward& reward : top_rewards(kind))
        if (reward.position_max != participation_position && (place <= 0 || reward.position_max < place))
            nearest = std::max(nearest, reward.position_max);
    return nearest;
}

void city_competition::show_shop(std::string_view way) const
{
    // A way that the quest gives no category for opens the shop on "all".
    const std::string* category = find_in(info().shop_categories, way);
    framework().dialogs().show_shop_dialog_with_category(category ? *category : "all");
}

} // namespace city
