/*
 * Answers questions about the chests' times, levels, points and rewards from the records in
 * m_cache and the server clock. Many answers first settle which chest is meant: the active one, by
 * its times, or the actual one, which falls back on the latest end when none is active. parse_data
 * fills the cache and plans the next change of phase, and on_timer fires the event when that
 * moment comes. Takes and added points write back through the cache. Member lists are served from
 * the cache and requested anew once stale.
 */
#include "neighborhood/chest_bank/chest_bank_data.h"

#include "core/ui_utils.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/journal.h"
#include "engine/model/object_factory.h"
#include "neighborhood/chest_bank/chest_bank_events.h"
#include "neighborhood/chest_bank/chest_bank_manager.h"
#include "neighborhood/chest_bank/chest_bank_parser.h"
#include "neighborhood/chest_bank/chest_bank_utils.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/services/clan_competitions_service.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::chest_bank {
namespace {

constexpr std::string_view log_channel = "chest_bank";
constexpr std::string_view clan_experience_type = "neighborhood_exp";

/// The order of chest numbers: ascending; one that is not a number goes after them.
bool comes_before(const std::optional<double>& x, const std::optional<double>& y)
{
    if (x && y)
        return *x < *y;
    // Two that are not numbers compare as equal, so neither goes first and a stable sort leaves
    // them in the order they came.
    return x.has_value() && !y;
}

/// The chest numbers in ascending number; one that is not a number goes after them, by its text.
template <class Map>
std::vector<std::string> ascending_numbers(const Map& chests)
{
    std::vector<std::string> numbers;
    for (const auto& entry : chests)
        numbers.push_back(entry.first);
    // By value "2" goes before "10", where a comparison of the texts would turn them round.
    std::ranges::stable_sort(
        numbers, [](const std::string& a, const std::string& b) { return comes_before(to_number(a), to_number(b)); });
    return numbers;
}

/// For a total and ascending thresholds: the number of thresholds reached.
int level_of(double total, const std::vector<double>& thresholds)
{
    // No points means level 0 even when the first threshold is 0, which the search below would
    // count as reached.
    if (total == 0)
        return 0;
    // The search finds the first threshold above the total, so one met exactly counts as reached:
    // with 100, 200, 300 a total of 199 gives level 1, 200 gives 2 and 500 gives 3. The list must
    // be ascending for this to hold.
    return static_cast<int>(std::ranges::upper_bound(thresholds, total) - thresholds.begin());
}

/// What a command changes as it first runs, the open chest window shows once the command holds; after a take-back, a
/// run again or a change from outside, it follows the records as they announce it.
void show_on_commit()
{
    change_journal& journal = game().journal();
    if (journal.is_open() && !journal.is_taking_back())
        journal.on_commit(chest_bank_utils::follow_records_in_window);
}

} // namespace

void chest_bank_data::parse_data(const state_node& state, bool response)
{
    std::optional<chests_data> parsed = chest_bank_parser::parse_chest_bank_data(&state);
    if (!parsed)
        return;
    // A parse that is not a response is forced, so it replaces the held chests whatever its full
    // flag says. The update time is worked out afterwards because it reads the chests just stored.
    m_cache.update_chests_data(std::move(parsed), !response);
    calculate_update_time();
    // The competitions manager is looked up on first need and then kept. While there is none, each
    // parse tries again and goes without refreshing the button.
    if (!m_competitions)
        m_competitions = neighborhood::get_clans_competitions_manager();
    if (m_competitions)
        m_competitions->update_clans_competitions_button();
}

std::optional<std::string> chest_bank_data::get_data_json() const
{
    // A taken chest that a later answer brought back is not saved: a game loaded from the save would take it again.
    chests_data saved = m_cache.get_chests_data();
    for (const std::string& number : *m_collected_chests) {
        if (saved.chests)
            saved.chests->erase(number);
        if (saved.data)
            saved.data->erase(number);
    }
    return chest_bank_parser::convert_data_to_json(&saved);
}

void chest_bank_data::reset_data()
{
    m_cache.reset_data();
    if (!m_collected_chests->empty())
        m_collected_chests.set({});
    // -1 stands for no planned update; on_timer does nothing until calculate_update_time sets a
    // moment.
    m_next_update_timestamp = -1;
}

chest_config chest_bank_data::get_config() const
{
    return m_cache.head().config.value_or(chest_config{});
}

double chest_bank_data::get_timer_before() const
{
    const auto& config = m_cache.head().config;
    return config ? config->timer_before.value_or(0) : 0;
}

double chest_bank_data::get_auto_complete_time() const
{
    const auto& config = m_cache.head().config;
    return config ? config->auto_complete_time.value_or(0) : 0;
}

const chest_info* chest_bank_data::find_chest(std::string_view number) const
{
    return m_cache.find_chest(number);
}

const chest_data* chest_bank_data::find_data(std::string_view number) const
{
    return m_cache.find_data(number);
}

std::string chest_bank_data::get_active_chest_number() const
{
    // The first active one in ascending number; of two in the same place, the first held.
    const std::string* first = nullptr;
    std::optional<double> first_value;
    for (const auto& [number, chest] : get_chests()) {
        if (!is_active(&chest))
            continue;
        const std::optional<double> value = to_number(number);
        if (!first || comes_before(value, first_value)) {
            first = &number;
            first_value = value;
        }
    }
    return first ? *first : std::string(no_chest);
}

std::string chest_bank_data::get_actual_chest_number() const
{
    return actual_of(get_active_chest_number());
}

std::string chest_bank_data::actual_of(std::string active) const
{
    const chest_map& chests = get_chests();
    // An active chest is its own answer. With no chests held, the no_chest marker goes back
    // unchanged.
    if (active != no_chest || chests.empty())
        return active;
    std::string latest;
    std::optional<double> latest_end;
    for (const std::string& number : ascending_numbers(chests)) {
        const std::optional<double>& end = find_in(chests, number)->end_date;
        // The first chest in ascending number is taken even without an end, so holding chests is
        // enough to get a result. After that a later end wins and an equal one does not: with no
        // end for 1 and 300 for both 2 and 3, the answer is 2.
        if (latest.empty() || (end && (!latest_end || *end > *latest_end))) {
            latest = number;
            latest_end = end;
        }
    }
    return latest;
}

std::string chest_bank_data::actual_number(std::optional<std::string_view> number) const
{
    return number ? std::string(*number) : get_actual_chest_number();
}

chest_info chest_bank_data::get_chest_info(std::string_view number) const
{
    const chest_info* chest = find_chest(number);
    return chest ? *chest : chest_info{};
}

chest_data chest_bank_data::get_chest_data_by_number(std::optional<std::string_view> number) const
{
    const chest_data* data = number ? find_data(*number) : nullptr;
    return data ? *data : chest_data{};
}

void chest_bank_data::set_chest_data_by_number(std::string_view number, std::optional<chest_data> record)
{
    m_cache.set_data_record(number, std::move(record));
    show_on_commit();
}

void chest_bank_data::set_chest_by_number(std::string_view number, std::optional<chest_info> record)
{
    m_cache.set_chest(number, std::move(record));
}

// With no chest active the record goes to the chest with the latest end date, because the actual
// number is used here and not the active one.
void chest_bank_data::set_active_chest_data(chest_data record)
{
    set_chest_data_by_number(get_actual_chest_number(), std::move(record));
}

// Remembering the number outlasts the removal: if a later answer brings the chest back,
// can_take_rewards still refuses it and get_data_json leaves it out of the save.
void chest_bank_data::clear_data(std::string_view number)
{
    set_chest_data_by_number(number, std::nullopt);
    set_chest_by_number(number, std::nullopt);
    m_collected_chests.write().emplace_back(number);
}

// Times.

double chest_bank_data::now()
{
    return static_cast<double>(game().get_server_time_sec());
}

double chest_bank_data::get_start(const chest_info& info) const
{
    return info.start_timestamp.value_or(-1);
}

double chest_bank_data::get_end(const chest_info& info) const
{
    return info.end_timestamp.value_or(-1);
}

// A chest activates timer_before seconds ahead of its start: a start of 1000 with 100 before gives
// 900. Without a start the result is -1, which lies before any server time, so the chest counts as
// already activated.
double chest_bank_data::get_activation_time(const chest_info& info) const
{
    return info.start_timestamp ? *info.start_timestamp - get_timer_before() : -1;
}

// A chest stays for auto_complete_time seconds after its end: an end of 2000 with 300 more gives
// 2300. Without an end the result is -1, which no current time is below, so is_active is false for
// such a chest.
double chest_bank_data::get_deactivation_time(const chest_info& info) const
{
    return info.end_timestamp ? *info.end_timestamp + get_auto_complete_time() : -1;
}

bool chest_bank_data::is_active(const chest_info* info) const
{
    if (!info)
        return false;
    const double time = now();
    // The range includes its beginning and leaves out its end: between 900 and 2300 the chest is
    // active from second 900 through 2299, and is_chest_deactivated holds from 2300 on.
    return get_activation_time(*info) <= time && time < get_deactivation_time(*info);
}

bool chest_bank_data::is_chest_started(const chest_info* info) const
{
    // A missing start reads as -1 and therefore as started. Completion and deactivation below test
    // for a real end timestamp first, as -1 would otherwise read as long past.
    return info && get_start(*info) <= now();
}

bool chest_bank_data::is_chest_completed(const chest_info* info) const
{
    // The comparison is strict, so in the very second of its end a chest is not yet completed and
    // can still gain points.
    return info && info->end_timestamp && get_end(*info) < now();
}

bool chest_bank_data::is_chest_deactivated(const chest_info* info) const
{
    return info && info->end_timestamp && get_deactivation_time(*info) <= now();
}

bool chest_bank_data::is_current_chest_active() const
{
    return is_active(find_chest(get_active_chest_number()));
}

bool chest_bank_data::is_started() const
{
    return is_chest_started(find_chest(get_active_chest_number()));
}

bool chest_bank_data::is_finished() const
{
    return is_chest_completed(find_chest(get_active_chest_number()));
}

bool chest_bank_data::is_chest_collected(std::string_view number) const
{
    return std::ranges::find(*m_collected_chests, number) != m_collected_chests->end();
}

double chest_bank_data::get_time_to_start() const
{
    const chest_info* chest = find_chest(get_active_chest_number());
    return chest ? std::max(0.0, get_start(*chest) - now()) : 0;
}

double chest_bank_data::get_time_to_end() const
{
    const chest_info* chest = find_chest(get_active_chest_number());
    return chest ? std::max(0.0, get_end(*chest) - now()) : 0;
}

double chest_bank_data::get_time_to_autocomplete() const
{
    const chest_info* chest = find_chest(get_active_chest_number());
    return chest ? std::max(0.0, get_deactivation_time(*chest) - now()) : 0;
}

// Looks at the actual chest, since one still waiting for its activation is not active yet. A
// result of -1 means there is nothing to wait for: no chest, no start timestamp, or an activation
// already reached.
double chest_bank_data::get_time_to_activate() const
{
    const chest_info* chest = find_chest(get_actual_chest_number());
    if (!chest || !chest->start_timestamp)
        return -1;
    const double left = get_activation_time(*chest) - now();
    return left > 0 ? left : -1;
}

// Plans the moment of the next change of phase: start, end or deactivation for an active chest,
// activation for a waiting one. With activation at 900, start at 1000, end at 2000 and
// deactivation at 2300, a call at 950 plans 1000, one at 1500 plans 2000 and one at 2100 plans
// 2300.
void chest_bank_data::calculate_update_time()
{
    const double time = now();
    if (is_current_chest_active()) {
        // Finished is asked before started, because a finished chest normally counts as started
        // too and would otherwise be planned for an end already past.
        if (is_finished())
            m_next_update_timestamp = time + get_time_to_autocomplete();
        else if (is_started())
            // At its very end a chest still runs: it finishes a second later, not at once again.
            m_next_update_timestamp = time + std::max(get_time_to_end(), 1.0);
        else
            m_next_update_timestamp = time + get_time_to_start();
        return;
    }
    const double to_activate = get_time_to_activate();
    m_next_update_timestamp = to_activate == -1 ? -1 : time + to_activate;
}

void chest_bank_data::on_timer(millis tick)
{
    if (!m_next_tick.is_due(tick))
        return;
    if (m_next_update_timestamp == -1 || m_next_update_timestamp > now())
        return;
    // The next moment is planned before the event goes out, so the one just reached does not fire
    // again on the next due tick.
    calculate_update_time();
    on_chest_data_changed();
}

void chest_bank_data::on_chest_data_changed()
{
    framework().notify_center().fire_event(on_chest_bank_state_changed, call_async, 0);
}

// Levels.

std::vector<double> chest_bank_data::get_levels_list(std::optional<std::string_view> number) const
{
    // Without a number these are the actual chest's thresholds, so they stay available while no
    // chest is active. An unknown chest or one without a list gives an empty list.
    const chest_info* chest = find_chest(actual_number(number));
    return chest && chest->levels_list ? *chest->levels_list : std::vector<double>{};
}

// Without a number the points are the active chest's and the thresholds the actual chest's. The
// two chests differ only while none is active.
int chest_bank_data::get_chest_level(std::optional<std::string_view> number) const
{
    return level_of(get_total_points(number), get_levels_list(number));
}

int chest_bank_data::get_chest_max_level(std::optional<std::string_view> number) const
{
    return static_cast<int>(get_levels_list(number).size());
}

bool chest_bank_data::is_chest_max_level(std::optional<std::string_view> number) const
{
    // A chest without thresholds is at level 0 of 0 and so passes as full; can_take_rewards
    // therefore asks for a level above 0 as well.
    return get_chest_level(number) == get_chest_max_level(number);
}

// Counts the greatest total known from several sources, through total_points_of, where
// get_chest_level goes by the chest's own record alone. The two levels can differ while the record
// lags behind.
int chest_bank_data::get_active_chest_level(const clan_id& neighborhood_id) const
{
    return level_of(get_active_chest_total_points(neighborhood_id), get_levels_list());
}

// Forms a pair with get_chest_prev_level that spans one step even at the top: with three
// thresholds, level 1 gives 1 and 2, and level 3 gives 2 and 3.
int chest_bank_data::get_chest_next_level(const clan_id& neighborhood_id) const
{
    const int level = get_active_chest_level(neighborhood_id);
    const int max_level = get_chest_max_level();
    return level == max_level ? max_level : level + 1;
}

int chest_bank_data::get_chest_prev_level(const clan_id& neighborhood_id) const
{
    const int level = get_active_chest_level(neighborhood_id);
    const int max_level = get_chest_max_level();
    return level != max_level ? level : max_level - 1;
}

double chest_bank_data::get_chest_points_to_current_level() const
{
    const double total = get_total_points();
    if (total == 0)
        return 0;
    double reached = 0;
    // The list is ascending, so the last threshold not above the total is what remains: 250
    // against 100, 200, 300 leaves 200.
    for (const double threshold : get_levels_list())
        if (threshold <= total)
            reached = threshold;
    return reached;
}

double chest_bank_data::get_chest_points_to_next_level(const clan_id& neighborhood_id) const
{
    const std::vector<double> thresholds = get_levels_list();
    if (thresholds.empty())
        return 0;
    const double total = get_active_chest_total_points(neighborhood_id);
    // A threshold met exactly is passed over: a total of 200 against 100, 200, 300 gives 300. Once
    // the last one is reached the search returns the end of the list, which must not be read, so
    // the last threshold stands in.
    const auto next = std::ranges::upper_bound(thresholds, total);
    return next != thresholds.end() ? *next : thresholds.back();
}

// Gives the lower bound that belongs to get_chest_points_to_next_level. With 100, 200, 300 a total
// of 50 gives 0 and 250 gives 200; at 300 or more the upper bound stays at 300, so the lower one
// steps back to 200.
std::optional<double> chest_bank_data::get_chest_points_to_prev_level(const clan_id& neighborhood_id) const
{
    const std::vector<double> thresholds = get_levels_list();
    const double total = get_active_chest_total_points(neighborhood_id);
    if (total == 0 || thresholds.empty())
        return 0.0;
    const auto next = std::ranges::upper_bound(thresholds, total);
    if (next == thresholds.begin())
        return 0.0;
    if (next != thresholds.end())
        return *(next - 1);
    // With the only threshold already reached there is no earlier one to give, and size() - 2
    // would wrap round to an index far outside the list.
    if (thresholds.size() == 1)
        return std::nullopt;
    return thresholds[thresholds.size() - 2];
}

double chest_bank_data::get_chest_points_to_max_level() const
{
    const std::vector<double> thresholds = get_levels_list();
    return thresholds.empty() ? 0 : thresholds.back();
}

// Rewards.

std::optional<chest_settings> chest_bank_data::get_settings(const chest_info* info) const
{
    // Null stands for the active chest, and get_rewards and get_rewards_for_level inherit this. A
    // caller that looked up a chest and found none must not pass the null on, or it gets the
    // active chest's rewards.
    if (!info)
        info = find_chest(get_active_chest_number());
    return info ? info->settings : std::nullopt;
}

std::vector<chest_level_entry> chest_bank_data::get_rewards(const chest_info* info) const
{
    const std::optional<chest_settings> settings = get_settings(info);
    return settings ? settings->formated_rewards : std::vector<chest_level_entry>{};
}

// Adds up the rewards of the levels from the first to the given one, one entry per type. If level
// 1 gives 10 of A and level 2 gives 5 of A and 1 of B, level 2 yields 15 of A and 1 of B.
reward_list chest_bank_data::get_rewards_for_level(int level, const chest_info* info, bool get_real_rewards) const
{
    reward_list merged;
    // Each type keeps the place of its first appearance; the index finds it again in constant time.
    std::unordered_map<std::string, std::size_t> place_of;
    const std::vector<chest_level_entry> levels = get_rewards(info);
    // The level is held within the list: a negative one takes nothing, and 5 with three entries
    // takes three. The clamp to 0 comes before the cast, which would turn a negative level into a
    // huge count.
    const std::size_t kept = std::min(levels.size(), static_cast<std::size_t>(std::max(level, 0)));
    for (std::size_t index = 0; index < kept; ++index)
        for (const chest_reward& entry : levels[index].rewards)
            for (const auto& [name, quantity] : entry) {
                std::string type = name;
                // The placeholder is replaced before the merge, so its quantity joins that of the
                // same material listed under its own name.
                if (get_real_rewards && type == need_material_type)
                    type = game().need_material;
                if (type.empty())
                    continue;
                // The size before the insertion is the index push_back is about to fill, so a new
                // type's place is recorded correctly. For a type already seen, try_emplace keeps
                // the old place.
                const auto [place, is_new] = place_of.try_emplace(type, merged.size());
                if (is_new)
                    merged.push_back({{type, quantity}});
                else
                    merged[place->second][type] += quantity;
            }
    return merged;
}

reward_list chest_bank_data::get_rewards_for_chest_to_take(std::string_view number, bool get_real_rewards) const
{
    const chest_info* chest = find_chest(number);
    // Returning here keeps the null from get_rewards_for_level, which would take it as the active
    // chest.
    if (!chest)
        return {};
    return get_rewards_for_level(get_chest_level(number), chest, get_real_rewards);
}

// Points.

double chest_bank_data::get_total_points(std::optional<std::string_view> number) const
{
    // Without a number this reads the active chest, not the actual one as get_levels_list does. A
    // missing record or an unset total counts as 0.
    const chest_data* data = find_data(number ? std::string(*number) : get_active_chest_number());
    return data ? data->total_points.value_or(0) : 0;
}

double chest_bank_data::get_node_points() const
{
    const chests_data& held = m_cache.head();
    // The head holds its total as text. Unset or not a number, it becomes 0 and so never lowers
    // the maximum in total_points_of.
    const std::optional<double> points = held.total_points ? to_number(*held.total_points) : std::nullopt;
    return points.value_or(0);
}

double chest_bank_data::get_active_chest_total_points(const clan_id& neighborhood_id) const
{
    return total_points_of(get_active_chest_number(), neighborhood_id);
}

// The total can arrive by three ways, and the greatest is taken as the latest: a record of 120, a
// head of 150 and a member list of 140 give 150. The head counts only when it names this very
// chest, since its total may belong to another.
double chest_bank_data::total_points_of(std::string_view active, const clan_id& neighborhood_id) const
{
    const double data_total = get_total_points(active);
    const chests_data& held = m_cache.head();
    const double node_total = held.nd_chest_number == active ? get_node_points() : 0;
    const user_list_data* list = m_cache.find_user_list_data(neighborhood_id, active);
    const double list_total = list ? list->total_points.value_or(0) : 0;
    return std::max({data_total, node_total, list_total});
}

double chest_bank_data::get_user_points(const clan_id& neighborhood_id) const
{
    return user_points_of(get_active_chest_number(), neighborhood_id);
}

double chest_bank_data::user_points_of(std::string_view active, const clan_id& neighborhood_id) const
{
    const chest_data* data = find_data(active);
    const double own = data ? data->user_points.value_or(0) : 0;
    const user_list_data* list = m_cache.find_user_list_data(neighborhood_id, active);
    // The entry is null without a list, without users in it, or when the player is not among them;
    // the points of the chest's own record then stand alone.
    const chest_user* entry = list && list->users ? find_in(*list->users, game().user_id) : nullptr;
    return std::max(own, entry ? entry->points : 0.0);
}

void chest_bank_data::set_total_points(double points, chest_data record)
{
    record.total_points = points;
    set_chest_data_by_number(get_active_chest_number(), std::move(record));
}

void chest_bank_data::set_user_points(double points)
{
    chest_data record = get_active_chest_data();
    record.user_points = points;
    set_chest_data_by_number(get_active_chest_number(), std::move(record));
}

// Raises a known total and never lowers it: 150 against a held 200 leaves 200. A chest without a
// record or without a total is skipped, so no record is created here.
void chest_bank_data::set_total_points_by_number(std::string_view number, double points)
{
    std::optional<chest_data> record = find_data(number) ? std::optional(*find_data(number)) : std::nullopt;
    if (!record || !record->total_points)
        return;
    record->total_points = std::max(*record->total_points, points);
    set_chest_data_by_number(number, std::move(record));
}

void chest_bank_data::set_user_list_cache_expired(std::string_view neighborhood_id, std::string_view number)
{
    m_cache.set_user_list_cache_expired(neighborhood_id, number);
}

// The sum starts from the greatest known total, not from the record's own: with 120 in the record
// and 150 in the head, adding 10 stores 160. A chest without a record gets one.
void chest_bank_data::increment_total_points(double delta, const clan_id& neighborhood_id)
{
    const std::string active = get_active_chest_number();
    const double total = total_points_of(active, neighborhood_id) + delta;
    m_cache.data_record(active).total_points = total;
}

void chest_bank_data::increment_user_points(double delta, const clan_id& neighborhood_id)
{
    const std::string active = get_active_chest_number();
    const double points = user_points_of(active, neighborhood_id) + delta;
    m_cache.data_record(active).user_points = points;
}

double chest_bank_data::get_real_points_delta_to_increment(double delta, const clan_id& neighborhood_id) const
{
    return points_delta_of(get_active_chest_number(), delta, neighborhood_id);
}

// Cuts the points to what still fits below the last threshold. With a top of 300 and a total of
// 250, a delta of 30 stays 30 and one of 80 becomes 50; a total of 320 leaves 0. Without
// thresholds the top is 0, so a positive delta becomes 0.
double chest_bank_data::points_delta_of(std::string_view active, double delta, const clan_id& neighborhood_id) const
{
    const double total = total_points_of(active, neighborhood_id);
    const chest_info* chest = find_chest(actual_of(std::string(active)));
    const double top = chest && chest->levels_list && !chest->levels_list->empty() ? chest->levels_list->back() : 0;
    return total + delta < top ? delta : std::max(0.0, top - total);
}

bool chest_bank_data::can_increment_chest_bank_points() const
{
    return can_increment_points_of(get_active_chest_number());
}

// Points are taken while the chest runs, the player is enabled for it and its own record is below
// the top level. A chest without thresholds is at 0 of 0 and is refused like a full one.
bool chest_bank_data::can_increment_points_of(std::string_view active) const
{
    const chest_info* chest = find_chest(active);
    if (!is_chest_started(chest) || is_chest_completed(chest))
        return false;
    const chest_data* data = find_data(active);
    if (!data || !is_me_enabled_to_chest(*data))
        return false;
    // The level counts the active chest's points against the actual chest's thresholds.
    const std::vector<double> thresholds = get_levels_list(actual_of(std::string(active)));
    return level_of(get_total_points(active), thresholds) != static_cast<int>(thresholds.size());
}

void chest_bank_data::increment_chest_points(double delta, const clan_id& neighborhood_id)
{
    // Adding points changes no chest's time, so the active chest stays the one found here.
    increment_points_of(get_active_chest_number(), delta, neighborhood_id);
}

void chest_bank_data::increment_points_of(std::string_view active, double delta, const clan_id& neighborhood_id)
{
    if (!can_increment_points_of(active))
        return;
    const double points = points_delta_of(active, delta, neighborhood_id);
    // The check above goes by the record alone, while the delta uses the greatest known total.
    // With 250 in the record, 300 in the head and a top of 300, the check passes and the delta is
    // 0, so the call ends here. A negative delta also stops here.
    if (points <= 0)
        return;
    // Both new values build on the greatest known figures, so the record catches up with the head
    // and the member list as it gains the points. The same cut delta goes to the player and to the
    // clan.
    const double user_points = user_points_of(active, neighborhood_id) + points;
    const double total_points = total_points_of(active, neighborhood_id) + points;
    chest_data& record = m_cache.data_record(active);
    record.user_points = user_points;
    record.total_points = total_points;
    show_on_commit();
}

amount chest_bank_data::get_quest_chest_bank_exp(
    const std::vector<neighborhood::order_reward>* quest_rewards, const clan_id& neighborhood_id) const
{
    const std::string active = get_active_chest_number();
    if (!quest_rewards || !can_increment_points_of(active))
        return 0;
    const object_info_provider& factory = framework().object_factory();
    for (const neighborhood::order_reward& entry : *quest_rewards)
        for (const auto& [type_id, count] : entry) {
            const std::optional<std::int64_t> id = to_integer(type_id);
            const object_info* info = id ? factory.get_object_info_by_type_id(*id) : nullptr;
            // The first reward of this type decides the result and later ones are not added. Type
            // ids that are no integers or have no object info are passed over.
            if (info && info->type_name == clan_experience_type)
                return to_whole(points_delta_of(active, static_cast<double>(count), neighborhood_id));
        }
    return 0;
}

// Taking.

bool chest_bank_data::is_me_enabled_to_chest(const chest_data& record)
{
    // An unset flag counts as not enabled.
    return record.enabled.value_or(false);
}

bool chest_bank_data::is_me_enabled_to_current_chest() const
{
    return is_me_enabled_to_chest(get_active_chest_data());
}

bool chest_bank_data::is_me_enabled_to_chest_by_id(std::string_view number) const
{
    const chest_data* data = find_data(number);
    return data && is_me_enabled_to_chest(*data);
}

bool chest_bank_data::have_chest_points(std::string_view number) const
{
    const chest_data* data = find_data(number);
    return data && data->user_points && *data->user_points > 0;
}

// A chest can be taken once its time is over or, while it still runs, once its last level is
// reached. In either case it needs a level, an enabled player with points of their own, and a
// number not collected before.
bool chest_bank_data::can_take_rewards(std::optional<std::string_view> number) const
{
    const std::string chest = actual_number(number);
    const chest_info* info = find_chest(chest);
    return (is_chest_completed(info) || is_chest_max_level(chest)) && get_chest_level(chest) > 0 &&
        is_me_enabled_to_chest_by_id(chest) && have_chest_points(chest) && !is_chest_collected(chest);
}

// Narrows can_take_rewards to chests the player is not left to take by hand: those past their
// deactivation, and those whose record names a clan other than the player's present one. If the
// clans cannot be compared, the answer is no.
bool chest_bank_data::can_auto_take_rewards(std::string_view number, chest_bank_manager& manager) const
{
    if (!can_take_rewards(number))
        return false;
    if (is_chest_deactivated(find_chest(number)))
        return true;
    const neighborhood::neighborhood_manager* neighborhoods = manager.validate_neighborhood_manager();
    const chest_data* data = find_data(number);
    if (!neighborhoods || !data || !data->neighborhood_id)
        return false;
    return *data->neighborhood_id != neighborhoods->get_own_neighborhood_id().value_or("");
}

void chest_bank_data::try_auto_take_rewards(chest_bank_manager* manager) const
{
    if (!manager) {
        vrblog(log_channel, "chest_bank_data:try_auto_take_rewards manager is nil");
        return;
    }
    // A take's local processing removes its chest from the held ones before the next is looked at.
    for (const std::string& number : ascending_numbers(get_chests())) {
        if (!can_auto_take_rewards(number, *manager))
            continue;
        // Rewards and level are read before the take, whose local processing removes the chest
        // they come from. The callback holds copies for the same reason.
        const reward_list rewards = get_rewards_for_chest_to_take(number, true);
        const int chest_image = get_chest_level(number) + 1;
        chest_bank_commands::take_rewards(number, get_total_points(number), [manager, rewards, chest_image] {
            chest_bank_utils::show_rewards_dlg(rewards, chest_image);
            manager->on_chest_data_changed();
        });
    }
}

// The member list.

user_list_data chest_bank_data::get_user_list_data(const clan_id& neighborhood_id, user_list_callbacks given)
{
    // The callbacks are shared because the request's handlers outlive this call. Depending on what
    // is held, the caller gets a fresh list and no request, a stale list followed by a request, or
    // an empty result and a request.
    auto callbacks = std::make_shared<user_list_callbacks>(std::move(given));
    const std::string number = get_active_chest_number();
    const std::optional<user_list_data> held = m_cache.get_user_list_data(neighborhood_id, number);
    if (!neighborhood_id) {
        call_if_set(callbacks->error_callback);
        return {};
    }
    // A fresh list is handed over both through the callback and as the result, and nothing is
    // sent.
    if (held && chest_bank_cache::check_is_user_list_data_fresh(*held)) {
        vrblog(log_channel, "[get_user_list_data] success!");
        if (callbacks->success_callback)
            callbacks->success_callback(*held);
        return *held;
    }
    if (held) {
        // From here on a failed request shows the stale list again instead of reporting an error,
        // if the caller gave an error callback at all. The lambda keeps its own copy, since the
        // cache may change before the answer. The success callback can thus run twice: now with
        // the stale list and later with the answer.
        if (callbacks->error_callback)
            callbacks->error_callback = [success = callbacks->success_callback, stale = *held] {
                vrblog(log_channel, "[get_user_list_data] show not fresh data!");
                if (success)
                    success(stale);
            };
        if (callbacks->success_callback)
            callbacks->success_callback(*held);
        vrblog(log_channel, "[get_user_list_data] not fresh data!");
        send_get_user_list_request(*neighborhood_id, number, callbacks);
        return *held;
    }
    vrblog(log_channel, "[get_user_list_data] error!");
    // With nothing to show yet, the caller gets an empty list now and the real one through the
    // success callback.
    send_get_user_list_request(*neighborhood_id, number, callbacks);
    return {};
}

void chest_bank_data::send_get_user_list_request(
    std::string_view neighborhood_id, std::string_view number, std::shared_ptr<user_list_callbacks> callbacks)
{
    // The error callback runs at once, within the caller's own call. For a stale list it is the
    // replacement made above, so the held data is shown.
    if (ui_utils::is_internet_connection_lost()) {
        errlog("[chest_bank] [chest_bank_data] [send_get_user_list_request] error: internet connection was lost");
        call_if_set(callbacks->error_callback);
        return;
    }
    // The cache lives as long as the game; the answer may come after a reset, and is held all the same.
    m_requests.send_get_user_list(neighborhood_id, number, callbacks,
        [this, callbacks, clan = std::string(neighborhood_id), chest = std::string(number)](
            const user_list_data& reply) {
            // The list lands beneath the commands in flight, as the chat's marks of it do, so that a refusal
            // taking those back plays the two again in the order they came.
            framework().cmd_processor().land_outside("the chest's member list",
                [this, clan, chest, reply] { m_cache.update_user_list_data(clan, chest, reply); });
            // The list is read back from the cache rather than taken from the reply, so the caller
            // sees what is really held; if nothing is, the success callback stays silent.
            if (const std::optional<user_list_data> held = m_cache.get_user_list_data(clan, chest);
                held && callbacks->success_callback)
                callbacks->success_callback(*held);
        });
}

void chest_bank_data::dump() const
{
    const chests_data& held = m_cache.head();
    vrblog(log_channel, "[chest_bank_data:dump] full={} nd_chest_number={} neighborhood_id={} total_points={}",
        held.full, held.nd_chest_number.value_or("nil"), held.neighborhood_id.value_or("nil"),
        held.total_points.value_or("nil"));
    vrblog(log_channel, "[chest_bank_data:dump] chests={} data={} config={}", get_chests().size(), get_data().size(),
        held.config.has_value());
    std::vector<std::string> thresholds;
    // These are the actual chest's thresholds, so they are logged even when no chest is active and
    // the details below are skipped.
    for (const double threshold : get_levels_list())
        thresholds.push_back(to_text(threshold));
    vrblog(log_channel, "[chest_bank_data:dump] levels={} auto_complete_time={} timer_before={}", join(thresholds, ","),
        to_text(get_auto_complete_time()), to_text(get_timer_before()));
    const std::string number = get_active_chest_number();
    const chest_info* chest = find_chest(number);
    // The remaining lines describe the active chest, so without one the dump ends here.
    if (!chest)
        return;
    vrblog(log_channel,
        "[chest_bank_data:dump] chest {}: active={} started={} completed={} total_points={} start={} end={} "
        "activation={} deactivation={} levels={}",
        number, is_active(chest), is_chest_started(chest), is_chest_completed(chest), to_text(get_total_points()),
        to_text(get_start(*chest)), to_text(get_end(*chest)), to_text(get_activation_time(*chest)),
        to_text(get_deactivation_time(*chest)), get_rewards(chest).size());
    for (const chest_level_entry& level : get_rewards(chest))
        vrblog(log_channel, "[chest_bank_data:dump] level {}: {} rewards", to_text(level.exp), level.rewards.size());
}

} // namespace city::chest_bank
