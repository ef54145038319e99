/*
 * Holds the competitions data, the top lists and the per-clan flags, and decides how newly arrived
 * data joins what is already held. Competitions data is either replaced whole or amended so that
 * ratings and reward lists do not fall behind the held ones; flags are merged upwards in a like
 * way. The world and season tops are plain stores keyed by calculated state, clan or season, and
 * their getters give copies. `update_clan_rating_exp` applies a rating change locally to both the
 * competitions data and the group's top, and `rebase` takes one earlier change back out of data
 * that has since moved on.
 */
#include "clans_competitions/clans_competitions_cache.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"

namespace city::clans_competitions {
namespace {

constexpr prefixed_error log_error{"[clans_competitions] [clans_competitions_cache] "};

// The result is a copy, so a later update of the store does not change what a caller already
// holds.
template <class Value>
std::optional<Value> copy_of(const name_map<Value>& store, std::string_view key)
{
    const auto found = store.find(key);
    return found == store.end() ? std::nullopt : std::optional<Value>(found->second);
}

/// Values of the held list that the new one lacks are appended, in the held order. A number equals the same number
/// written otherwise, 1.0 and 1.
json_value united(json_view fresh, json_view held)
{
    json_value result = json_value::array();
    // Numbers and other values are kept in separate sets, so the number 1 and the text "1" never
    // count as duplicates.
    std::set<double> numbers;
    std::set<std::string, std::less<>> others;
    const auto is_new = [&](json_view value) {
        return value.is_number() ? numbers.insert(value.number()).second : others.insert(value.dump()).second;
    };
    for (const json_view value : fresh.elements()) {
        // The answer is ignored on purpose here: the fresh list is taken whole, repeats included,
        // and is only recorded. Fresh [3, 1] with held [1.0, 2, 2] gives [3, 1, 2].
        is_new(value);
        result.push(json_value(value));
    }
    for (const json_view value : held.elements())
        if (is_new(value))
            result.push(json_value(value));
    return result;
}

// The result has the fresh entries only: a competition found just in the held data is dropped.
// Within an entry everything is fresh except a rating that would go down.
json_value amended_user_datas(json_view fresh, json_view held)
{
    json_value result = json_value::object();
    for (const auto& [number, entry] : fresh.members()) {
        json_value amended(entry);
        const json_view before = held[number];
        // Held 120 against fresh 100 keeps 120; held 100 against fresh 120 takes 120.
        if (before && before["rating_exp"].number() > entry["rating_exp"].number())
            amended.set("rating_exp", json_value(before["rating_exp"]));
        result.set(number, std::move(amended));
    }
    return result;
}

// Unlike `amended_user_datas`, this keeps held seasons that the fresh data lacks. For seasons in
// both, the fresh entry wins apart from the two reward lists, which are united.
json_value amended_season_users(json_view fresh, json_view held)
{
    json_value result(fresh);
    for (const auto& [season, entry] : held.members()) {
        const json_view current = fresh[season];
        if (!current) {
            result.set(season, json_value(entry));
            continue;
        }
        json_value amended(current);
        // A list is united when both sides have it; otherwise the fresh entry's state stands, even
        // if that means no list.
        for (const std::string_view list : {"holded_rewards", "rewards_completed"})
            if (current[list] && entry[list])
                amended.set(list, united(current[list], entry[list]));
        result.set(season, std::move(amended));
    }
    return result;
}

// Highest rating first. The sort is stable, so clans with equal ratings keep their order and do
// not swap places at each sort.
void sort_by_rating(std::vector<group_top_row>& rows)
{
    std::ranges::stable_sort(rows, std::greater(), &group_top_row::rating_exp);
}

/// 1-based; 0 when the clan is not in the list.
std::size_t position_of(const std::vector<group_top_row>& rows, std::string_view id)
{
    const auto found = std::ranges::find(rows, id, &group_top_row::neighborhood_id);
    return found == rows.end() ? 0 : static_cast<std::size_t>(found - rows.begin()) + 1;
}

/// Adds to the entry's `rating_exp` when the entry belongs to the clan.
void add_rating(json_value& document, std::string_view list, const std::string& comp_id,
    const std::string& neighborhood_id, double delta)
{
    const json_view entry = document[list][comp_id];
    const json_view owner = entry["neighborhood_id"];
    // The owner may be stored as a number or as text, so a number is first turned into its key
    // form to be compared with the id. An entry of another clan, or a missing one, is left
    // untouched.
    if (!entry || (owner.is_number() ? key_of(owner.number()) : owner.text()) != neighborhood_id)
        return;
    // The change is made on copies and put back level by level: the entry into its list, then the
    // list into the document.
    json_value changed(entry);
    changed.set("rating_exp", entry["rating_exp"].number() + delta);
    json_value entries(document[list]);
    entries.set(comp_id, std::move(changed));
    document.set(list, std::move(entries));
}

} // namespace

namespace {

// Two absent values are the same, and an absent one differs from any present one. `rebase_into`
// needs this to tell added and removed keys from changed ones.
bool same(json_view one, json_view other)
{
    if (!one || !other)
        return !one && !other;
    return json_value(one) == json_value(other);
}

// Undoes in `result` the step from `before` to `after`, but only where `now` still shows that
// step's outcome; values changed again since then stay. With before {a: 1}, after {a: 2, b: 5} and
// now {a: 2, b: 7}, `a` goes back to 1 and `b` stays 7. `result` must start as a copy of `now`.
void rebase_into(json_value& result, json_view before, json_view after, json_view now)
{
    // Keys of both sides are needed: those only in `before` were removed by the step, those only
    // in `after` were added by it.
    std::set<std::string, std::less<>> keys;
    for (const auto& [key, value] : before.members())
        keys.emplace(key);
    for (const auto& [key, value] : after.members())
        keys.emplace(key);
    for (const std::string& key : keys) {
        const json_view was = before[key];
        const json_view left = after[key];
        const json_view is = now[key];
        // The step did not touch this key, so whatever `now` has is kept.
        if (same(was, left))
            continue;
        if (same(is, left)) {
            // Taking the step back means restoring the old value, or removing the key if the step
            // had added it.
            if (was)
                result.set(key, json_value(was));
            else
                result.erase(key);
        } else if (was.is_object() && left.is_object() && is.is_object()) {
            // Both the step and something later changed this object, so the step is taken back key
            // by key inside it. If any of the three is not an object, the current value is kept
            // whole.
            json_value inner(is);
            rebase_into(inner, was, left, is);
            result.set(key, std::move(inner));
        }
    }
}

} // namespace

std::optional<competitions_data> clans_competitions_cache::rebase(
    const competitions_data& before, const competitions_data& after, const competitions_data& now)
{
    // The data passed in stays unchanged, and the result always holds a value.
    competitions_data result = now;
    rebase_into(result, before.view(), after.view(), now.view());
    return result;
}

void clans_competitions_cache::reset_data()
{
    m_competitions_data.set(json_value::object());
    m_top_data.set({});
    m_common_top_data.clear();
    m_common_top_place_data.clear();
    m_season_top_data.clear();
    m_season_top_place_data.clear();
    m_flags.clear();
}

void clans_competitions_cache::update_competitions_data(std::optional<competitions_data> data, bool force)
{
    if (!data)
        return;
    const json_view held = m_competitions_data->view();
    const auto held_state = held["last_calculated_state"].as_number();
    const auto new_state = (*data)["last_calculated_state"].as_number();
    // Data of a later calculated state replaces the held data outright, as does a forced update:
    // held 7 and new 8 replaces, while held 7 and new 7 goes on to the amending below. If either
    // side has no number there, the data is amended too.
    if (force || (held_state && new_state && *new_state > *held_state)) {
        m_competitions_data.set(std::move(*data));
        return;
    }

    // `held` looks into the stored data, so all amending has to be done before the `set` at the
    // end replaces it.
    if ((*data)["user_datas"])
        data->set("user_datas", amended_user_datas((*data)["user_datas"], held["user_datas"]));
    if ((*data)["season_users"] && held["season_users"])
        data->set("season_users", amended_season_users((*data)["season_users"], held["season_users"]));
    m_competitions_data.set(std::move(*data));
}

bool clans_competitions_cache::is_top_data_fresh() const
{
    // A top without an expiry date is never fresh. With expiry at 1000 it is fresh at 999 and no
    // longer at 1000.
    return m_top_data->expire_date && *m_top_data->expire_date > static_cast<double>(game().get_server_time_sec());
}

std::optional<world_top> clans_competitions_cache::get_common_top_data(const std::string& last_calculated_state) const
{
    return copy_of(m_common_top_data, last_calculated_state);
}

void clans_competitions_cache::update_common_top_data(const std::string& last_calculated_state, world_top data)
{
    m_common_top_data.insert_or_assign(last_calculated_state, std::move(data));
}

std::optional<top_place> clans_competitions_cache::get_common_top_place_data(const std::string& neighborhood_id) const
{
    return copy_of(m_common_top_place_data, neighborhood_id);
}

void clans_competitions_cache::update_common_top_place_data(const std::string& neighborhood_id, top_place data)
{
    m_common_top_place_data.insert_or_assign(neighborhood_id, std::move(data));
}

std::optional<world_top> clans_competitions_cache::get_season_top_data(const std::string& last_calculated_state) const
{
    return copy_of(m_season_top_data, last_calculated_state);
}

void clans_competitions_cache::update_season_top_data(const std::string& last_calculated_state, world_top data)
{
    m_season_top_data.insert_or_assign(last_calculated_state, std::move(data));
}

std::optional<top_place> clans_competitions_cache::get_season_top_place_data(
    const std::string& neighborhood_id, const std::string& season_number) const
{
    // Two levels, season first and then clan; an unknown season and an unknown clan both give
    // nullopt.
    const auto season = m_season_top_place_data.find(season_number);
    return season == m_season_top_place_data.end() ? std::nullopt : copy_of(season->second, neighborhood_id);
}

void clans_competitions_cache::update_season_top_place_data(
    const std::string& neighborhood_id, const std::string& season_number, top_place data)
{
    // The indexing creates the season's map when its first clan is stored.
    m_season_top_place_data[season_number].insert_or_assign(neighborhood_id, std::move(data));
}

std::optional<std::string> clans_competitions_cache::get_last_calculated_state() const
{
    // A number, written in decimal: it names the top files on the device and on the file server.
    const auto state = (*m_competitions_data)["last_calculated_state"].as_number();
    return state ? std::optional(key_of(*state)) : std::nullopt;
}

std::optional<std::string> clans_competitions_cache::get_file_revision() const
{
    const json_view revision = (*m_competitions_data)["file_revision"];
    if (!revision)
        return std::nullopt;
    // The revision may come as a number or as text; callers get text either way.
    return revision.is_number() ? key_of(revision.number()) : revision.text();
}

void clans_competitions_cache::update_clan_rating_exp(const std::optional<std::string>& neighborhood_id,
    const std::optional<std::string>& comp_id, std::optional<double> rating_exp_delta,
    const std::optional<std::string>& user_id, std::string_view own_user_id)
{
    if (!neighborhood_id || !comp_id || !rating_exp_delta || !user_id) {
        vrblog("neighborhood",
            "[clans_competitions] [clans_competitions_cache] [update_clan_rating_exp] invalid "
            "arguments");
        return;
    }
    // The player's own gain counts twice, in the personal entry and in the clan's; another
    // member's gain goes to the clan's entry alone.
    if (*user_id == own_user_id)
        add_rating(m_competitions_data.write(), "user_datas", *comp_id, *neighborhood_id, *rating_exp_delta);
    add_rating(m_competitions_data.write(), "groups_datas", *comp_id, *neighborhood_id, *rating_exp_delta);

    if (!m_top_data->top_list)
        return;
    auto& rows = *m_top_data.write().top_list;
    // Sorted before the change as well, so that `previous` is the clan's true rank and not just
    // its place in the list as it arrived.
    sort_by_rating(rows);
    const std::size_t previous = position_of(rows, *neighborhood_id);
    // A clan outside this top leaves the ratings and the marks as they are.
    if (previous == 0)
        return;
    rows[previous - 1].rating_exp += *rating_exp_delta;
    sort_by_rating(rows);
    const std::size_t current = position_of(rows, *neighborhood_id);
    // Marks the rows that the clan has overtaken, each pushed one place down. With A 50, B 40 and
    // C 30, a gain of 25 takes C from place 3 to 1: A and B get 1, and C gets 1 - 3 = -2.
    for (std::size_t at = current + 1; at <= previous; ++at)
        rows[at - 1].row_diff = 1;
    // The casts come before the subtraction because the positions are unsigned, and a rise would
    // otherwise wrap round to a huge number.
    rows[current - 1].row_diff = static_cast<int>(current) - static_cast<int>(previous);
}

std::optional<client_flags> clans_competitions_cache::get_cached_client_user_neighborhood_flags(
    std::string_view neighborhood_id) const
{
    if (neighborhood_id.empty())
        return std::nullopt;
    return copy_of(m_flags.all(), neighborhood_id);
}

void clans_competitions_cache::set_cached_client_user_neighborhood_flags(
    std::string_view neighborhood_id, std::optional<client_flags> flags_list)
{
    if (neighborhood_id.empty())
        return log_error("[set_cached_client_user_neighborhood_flags] invalid neighborhood_id");
    // Passing nullopt forgets the clan's flags, so that the getter answers nullopt again.
    if (flags_list)
        m_flags.set(std::string(neighborhood_id), std::move(*flags_list));
    else
        m_flags.erase(std::string(neighborhood_id));
}

void clans_competitions_cache::try_update_cached_client_user_neighborhood_flags(
    client_flags_list flags, bool force_rewrite)
{
    // A forced rewrite replaces the whole store, so clans missing from the given list lose their
    // flags. The merge below leaves such clans alone.
    if (force_rewrite) {
        m_flags.assign(std::move(flags));
        return;
    }
    for (auto& [clan, given] : flags) {
        const client_flags* held = m_flags.find(clan);
        if (!held) {
            m_flags.set(clan, std::move(given));
            continue;
        }
        for (auto& [name, value] : given) {
            // A flag's number only grows here: held 3 and given 5 becomes 5, held 3 and given 2
            // stays 3. A flag that is not held yet, or is held as something other than a number,
            // takes the given value, and held flags that are not given remain.
            const auto before = held->find(name);
            if (before == held->end() || !before->second.view().as_number() ||
                before->second.view().number() < value.view().number())
                m_flags.write(clan).insert_or_assign(name, std::move(value));
        }
    }
}

} // namespace city::clans_competitions
