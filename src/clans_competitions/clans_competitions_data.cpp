/*
 * Answers questions about clan competitions from a cached document, and fills that cache from game
 * states, replies and downloaded files. Edits of user and season entries go through one function
 * that changes the document and then announces it, so that an open window redraws. Tops and places
 * are looked for in memory first; what a reply brings is landed through the command processor
 * before the success callback runs. The group top grows page by page inside the cache, and one
 * flag keeps a second exchange out meanwhile. When the last calculated competition changes, the
 * held group top is dropped.
 */
#include "clans_competitions/clans_competitions_data.h"

#include "clans_competitions/clans_competitions_commands.h"
#include "clans_competitions/clans_competitions_dialogs.h"
#include "clans_competitions/clans_competitions_parser.h"
#include "clans_competitions/clans_competitions_utils.h"
#include "clans_competitions/dialogs/clans_competitions_dlg.h"
#include "core/ui_utils.h"
#include "engine/clans_competitions/clans_competition_config.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/journal.h"
#include "engine/model/state_node.h"
#include "engine/neighborhood/clans_config.h"
#include "engine/startup/startup_platform.h"
#include "engine/ui/windows.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "support/text.h"

namespace city::clans_competitions {
namespace {

constexpr prefixed_error log_error{"[clans_competitions] [clans_competitions_data] "};

template <class... Args>
void log_verbose(fmt::format_string<Args...> format, Args&&... args)
{
    vrblog("neighborhood", "[clans_competitions] [clans_competitions_data] {}",
        fmt::format(format, std::forward<Args>(args)...));
}

neighborhood::neighborhood_manager* neighborhood_manager()
{
    return neighborhood_utils::get_neighborhood_manager();
}

// An empty string covers both a missing manager and a manager without an own clan id, so callers
// need no null check but must expect the empty id.
std::string own_clan_id()
{
    const auto* manager = neighborhood_manager();
    return manager ? manager->get_own_neighborhood_id().value_or("") : "";
}

// Getters bring the document's lists out through this function as vectors, and the setters put
// them back through `array_of`.
std::vector<json_value> values_of(json_view list)
{
    std::vector<json_value> values;
    for (const json_view value : list.elements())
        values.emplace_back(value);
    return values;
}

json_value array_of(const std::vector<json_value>& values)
{
    json_value list = json_value::array();
    for (const json_value& value : values)
        list.push(value);
    return list;
}

/// A member of the object, made when missing.
json_value member_object(json_view parent, std::string_view key)
{
    // A member of another type, such as a list, is also replaced by a new object, so that `set`
    // has an object to work on. The result is a value apart from `parent`: a caller has to put it
    // back for its edits to count.
    return parent[key].is_object() ? json_value(parent[key]) : json_value::object();
}

} // namespace

// Needs no instance, so the journal can hold it as a plain function. When the window is not open,
// nothing is found and nothing happens.
void clans_competitions_cache::show_in_window()
{
    if (auto* shown = framework().windows().find_module<clans_competitions_dlg>(ui_clans_competitions_dlg))
        shown->show_competitions_changed();
}

// The emblem map goes too, so the next `get_emblem_type` builds it again from the configuration.
void clans_competitions_data::reset_data()
{
    m_cache.reset_data();
    m_emblems_type_map.reset();
}

// Takes in a state or an answer. A state is forced and replaces the document, while an answer is
// merged with what is held under the cache's rules.
void clans_competitions_data::parse_competition_data(const state_node& state, bool response)
{
    std::optional<competitions_data> parsed = clans_competitions_parser::parse_competitions_data(&state);
    m_cache.update_competitions_data(std::move(parsed), !response);
    announce_change();
    // Read after the update, since it comes from the document now held, which after a merge need
    // not equal the parsed one. If it moves from "11" to "12", rewards must be checked again and
    // the group top held until now is dropped. An absent value differs from a present one, so the
    // first calculated competition counts as a change too.
    const auto calculated = m_cache.get_last_calculated_state();
    if (calculated != m_last_competitions_calculated_state) {
        m_last_competitions_calculated_state = calculated;
        m_need_check_rewards_to_take = true;
        m_cache.reset_top_data();
    }
}

// Runs `edit` at once on the document itself, so closures passed here may capture by reference.
// The announcement comes after the edit, so that a redraw reads the new values. Code that changes
// the document by another way has to call `announce_change` itself.
void clans_competitions_data::change(const std::function<void(json_value& document)>& edit)
{
    edit(m_cache.competitions_data_to_change());
    announce_change();
}

// Forced, so ratings and reward lists may shrink here, unlike with a merged answer.
void clans_competitions_data::set_competition_data(competitions_data data)
{
    m_cache.update_competitions_data(std::move(data), true);
    announce_change();
}

// The redraw on commit is added just while the journal is open and not taking back. During a
// take-back the record redraws the window through its own `in_window`, so a second request from
// here is not needed.
void clans_competitions_data::announce_change()
{
    change_journal& journal = game().journal();
    journal.announce(clans_competitions_cache::record_name, clans_competitions_cache::show_in_window);
    // What a command changes as it first runs, the open window shows once the command holds.
    if (journal.is_open() && !journal.is_taking_back())
        journal.on_commit(clans_competitions_cache::show_in_window);
}

// All three parts must be there: a document with states but without the player's or the groups'
// entries does not count as started.
bool clans_competitions_data::is_competition_started() const
{
    const json_view data = get_competitions_data().view();
    return data["states"] && data["user_datas"] && data["groups_datas"];
}

// A running competition wins wherever it stands in the list; without one, the highest calculated
// number does. With 7 and 9 calculated and 8 running the result is "8"; once 8 is calculated too,
// it is "9".
std::optional<std::string> clans_competitions_data::get_active_competition_number() const
{
    std::optional<double> greatest;
    for (const auto& [number, entry] : get_competitions_data()["states"].members()) {
        const auto state = entry["state"].as_number();
        if (state == state_running)
            return std::string(number);
        // Compared as numbers because the keys are text, and as text "10" would come before "9". A
        // calculated entry whose key is no number is passed over.
        const auto value = to_number(number);
        if (state == state_calculated && value && (!greatest || *value > *greatest))
            greatest = *value;
    }
    // Between competitions the highest calculated one stands, under the key that the document gives it.
    if (greatest && *greatest > 0)
        return key_of(*greatest);
    // Callers read this as no competition at all, and answer with nothing or zero themselves.
    return std::nullopt;
}

// `not_only_active` decides how much must be known. When false, the competition needs a group
// entry, and group, points and league are filled from it. When true, a state is enough and those
// three stay unset, even if a group entry exists.
std::optional<competition_info> clans_competitions_data::get_competition_info(
    const std::string& cn_number, bool not_only_active) const
{
    const json_view data = get_competitions_data().view();
    if (!data.is_object()) {
        log_error("[get_competition_info] no competitions data");
        return std::nullopt;
    }
    // Checked here because `own_clan_id` would turn a missing manager into an empty id, and the
    // info would go out without a clan.
    if (!neighborhood_manager()) {
        log_error("[get_competition_info] invalid neighborhood_manager");
        return std::nullopt;
    }
    const json_view state = data["states"][cn_number];
    const json_view group = data["groups_datas"][cn_number];
    if (!state || (!not_only_active && !group))
        return std::nullopt;

    competition_info info{
        .cn_number = cn_number,
        .end_date = state["end_date"].as_number(),
        .neighborhood_id = own_clan_id(),
        .state = state["state"].as_integer(),
    };
    if (!not_only_active) {
        info.cn_group = group["cn_group"].as_integer();
        info.rating_exp = group["rating_exp"].as_number();
        info.cn_league = group["cn_league"].as_integer();
    }
    return info;
}

// An active number is not yet an info: with `not_only_active` false, the result is still empty
// when the clan has no group entry for that competition.
std::optional<competition_info> clans_competitions_data::get_active_competition_info(bool not_only_active) const
{
    const auto number = get_active_competition_number();
    return number ? get_competition_info(*number, not_only_active) : std::nullopt;
}

std::optional<json_value> clans_competitions_data::get_competition_state_info() const
{
    const auto number = get_active_competition_number();
    const json_view state = number ? get_competitions_data()["states"][*number] : json_view();
    return state ? std::optional<json_value>(state) : std::nullopt;
}

// Points of the given clan, not necessarily the own one, in the active competition. Zero stands
// for every missing piece: no clan info, no active competition, no number in its state, or no
// points under that number.
double clans_competitions_data::get_state_current_competition_rating_exp(
    const neighborhood::neighborhood_info* neighborhood_info) const
{
    const auto state = get_competition_state_info();
    if (!neighborhood_info || !state || !(*state)["cn_number"])
        return 0;
    // The state carries its number as a number while `cn_info` is keyed by text, so it is
    // converted before the lookup.
    const std::string key = key_of((*state)["cn_number"].number());
    const auto found = neighborhood_info->cn_info.find(key);
    return found == neighborhood_info->cn_info.end() ? 0 : found->second;
}

// The player's own id goes along so that the cache can tell a gain by the player from one by
// another member. The cache makes the change itself, without `change`, hence the announcement
// here.
void clans_competitions_data::update_clan_rating_exp(const std::optional<std::string>& neighborhood_id,
    const std::optional<std::string>& comp_id, std::optional<double> rating_exp_delta,
    const std::optional<std::string>& user_id)
{
    m_cache.update_clan_rating_exp(neighborhood_id, comp_id, rating_exp_delta, user_id, game().user_id);
    announce_change();
}

// A competition without an entry gives an empty object, so a caller can set fields on the result
// straight away. To learn whether an entry exists, use `get_competition_extra_rewarded`, which
// keeps the two cases apart.
json_value clans_competitions_data::get_competition_user_data(const std::string& cn_number) const
{
    const json_view entry = get_competitions_data()["user_datas"][cn_number];
    return entry ? json_value(entry) : json_value::object();
}

// Replaces one competition's entry whole and keeps the others. The entries are taken out, changed
// and put back; without the last `set` the document would stay as it was.
void clans_competitions_data::set_competition_user_data(const std::string& cn_number, json_value user_data)
{
    change([&](json_value& document) {
        json_value entries = member_object(document.view(), "user_datas");
        entries.set(cn_number, std::move(user_data));
        document.set("user_datas", std::move(entries));
    });
}

// Removes the player's entries alone; the states and groups of these competitions stay in the
// document.
void clans_competitions_data::remove_competitions_data(const std::vector<std::string>& cn_numbers)
{
    // Leaving early keeps a call with nothing to remove from counting as a change and redrawing
    // the window.
    if (cn_numbers.empty() || !get_competitions_data()["user_datas"])
        return;
    change([&](json_value& document) {
        json_value entries(document["user_datas"]);
        for (const std::string& number : cn_numbers)
            entries.erase(number);
        document.set("user_datas", std::move(entries));
    });
}

// Three answers: nothing when the player has no entry for the competition, otherwise the flag that
// the entry holds.
std::optional<bool> clans_competitions_data::get_competition_extra_rewarded(const std::string& cn_number) const
{
    const json_view entry = get_competitions_data()["user_datas"][cn_number];
    if (!entry)
        return std::nullopt;
    return entry["extra_rewarded"].flag();
}

// The entry is read, amended and written back, so its other fields survive. A competition without
// an entry gets one that holds just this flag.
void clans_competitions_data::set_competition_extra_rewarded(const std::string& cn_number, bool extra_rewarded_flag)
{
    json_value entry = get_competition_user_data(cn_number);
    entry.set("extra_rewarded", extra_rewarded_flag);
    set_competition_user_data(cn_number, std::move(entry));
}

// Walks the seasons in the configuration's order, which has to be rising, and numbers them from 1.
// The latest season that has begun is the candidate, and the first one that ends at or after the
// active number closes the search. With seasons 1 to 10 and 11 to 20 and competition 12 active,
// the first is passed as it ends at 10, and the second is returned as season 2 with current number
// 12 and end 20.
std::optional<season_info> clans_competitions_data::get_current_season_info() const
{
    const json_view data = get_competitions_data().view();
    if (!data["states"]) {
        log_error("[get_current_season_info] no competitions states");
        return std::nullopt;
    }
    const auto* config = get_clans_competition_config();
    const auto* seasons = config ? config->get_seasons_config() : nullptr;
    const auto active = get_active_competition_number();
    const auto number = active ? to_number(*active) : std::nullopt;
    if (!seasons || !number)
        return std::nullopt;

    std::optional<season_info> candidate;
    int season_num = 0;
    for (const clans_season_config& season : *seasons) {
        ++season_num;
        if (static_cast<double>(season.start_cn_number) <= *number)
            candidate = season_info{.season_num = season_num, .start_cn_number = season.start_cn_number};
        if (static_cast<double>(season.end_cn_number) >= *number) {
            // The active number lies before the first season: with competition 3 and a first
            // season from 5 to 10, no season has begun.
            if (!candidate)
                return std::nullopt;
            candidate->current_cn_number = static_cast<std::int64_t>(*number);
            candidate->end_cn_number = season.end_cn_number;
            return candidate;
        }
    }
    // Past the last season, say at competition 25 when it ended at 20, that season is returned
    // without a current and an end number. An empty list of seasons gives nothing.
    return candidate;
}

// Needs no more than the season's number, so it still names the last season after that one has
// ended.
std::optional<int> clans_competitions_data::get_current_season_num() const
{
    const auto season = get_current_season_info();
    return season ? std::optional(season->season_num) : std::nullopt;
}

// Empty means unknown and is not the same as false: it is the answer without a season, and also
// after the last season has ended, when no current number is set.
std::optional<bool> clans_competitions_data::is_first_competition_in_season() const
{
    const auto season = get_current_season_info();
    if (!season || !season->current_cn_number)
        return std::nullopt;
    return season->start_cn_number == *season->current_cn_number;
}

std::optional<bool> clans_competitions_data::is_last_competition_in_season() const
{
    const auto season = get_current_season_info();
    if (!season || !season->current_cn_number || !season->end_cn_number)
        return std::nullopt;
    return *season->end_cn_number == *season->current_cn_number;
}

// Follows `season_ratings` by clan and then by season to `rating_score`. Each level is checked on
// its own so that the log names the missing one. All of these failures return 0, which a caller
// cannot tell from a true rating of 0.
double clans_competitions_data::get_season_rating(
    const std::optional<std::string>& neighborhood_id, const std::optional<std::string>& cn_season) const
{
    const json_view ratings = get_competitions_data()["season_ratings"];
    if (!ratings) {
        log_error("[get_season_rating] no season_ratings");
        return 0;
    }
    if (!neighborhood_id || !ratings[*neighborhood_id]) {
        log_error("[get_season_rating] no season ratings of the clan {}", neighborhood_id.value_or(""));
        return 0;
    }
    if (!cn_season || !ratings[*neighborhood_id][*cn_season]) {
        log_error("[get_season_rating] no season {} of the clan {}", cn_season.value_or(""), *neighborhood_id);
        return 0;
    }
    return ratings[*neighborhood_id][*cn_season]["rating_score"].number();
}

std::vector<json_value> clans_competitions_data::get_seasons() const
{
    return values_of(get_competitions_data()["seasons"]);
}

std::vector<json_value> clans_competitions_data::get_season_holded_rewards(const std::string& season_number) const
{
    return values_of(get_competitions_data()["season_users"][season_number]["holded_rewards"]);
}

std::vector<json_value> clans_competitions_data::get_season_rewards_completed(const std::string& season_number) const
{
    return values_of(get_competitions_data()["season_users"][season_number]["rewards_completed"]);
}

void clans_competitions_data::set_season_holded_rewards(
    const std::string& season_number, const std::vector<json_value>& rewards)
{
    change_season_entry(season_number, [&](json_value& entry) { entry.set("holded_rewards", array_of(rewards)); });
}

void clans_competitions_data::set_season_rewards_completed(
    const std::string& season_number, const std::vector<json_value>& rewards)
{
    change_season_entry(season_number, [&](json_value& entry) { entry.set("rewards_completed", array_of(rewards)); });
}

// Writes both lists in one edit and so with one announcement. When a reward passes from held to
// completed, two separate calls would announce a document in between that has it in both lists or
// in neither.
void clans_competitions_data::set_season_reward_lists(
    const std::string& season_number, const std::vector<json_value>& held, const std::vector<json_value>& completed)
{
    change_season_entry(season_number, [&](json_value& entry) {
        entry.set("holded_rewards", array_of(held));
        entry.set("rewards_completed", array_of(completed));
    });
}

// Goes down two levels, making each object when missing, and puts the values back from the inside
// out; both `set` calls are needed for the edit to reach the document. On an empty document,
// setting the held rewards of season "3" leaves {"season_users": {"3": {"holded_rewards":
// [...]}}}. Other fields of an existing entry stay.
void clans_competitions_data::change_season_entry(
    const std::string& season_number, const std::function<void(json_value& entry)>& edit)
{
    change([&](json_value& document) {
        json_value seasons = member_object(document.view(), "season_users");
        json_value entry = member_object(seasons.view(), season_number);
        edit(entry);
        seasons.set(season_number, std::move(entry));
        document.set("season_users", std::move(seasons));
    });
}

std::optional<json_value> clans_competitions_data::get_season_users() const
{
    const json_view records = get_competitions_data()["season_users"];
    return records ? std::optional<json_value>(records) : std::nullopt;
}

// The counterpart of `get_season_users`: an empty optional erases the member instead of leaving an
// empty object. Setting what was read earlier therefore also restores the case where there was
// nothing.
void clans_competitions_data::set_season_users(const std::optional<json_value>& records)
{
    change([&](json_value& document) {
        if (records)
            document.set("season_users", *records);
        else
            document.erase("season_users");
    });
}

// The clan ids are the keys of an object, thus text; a key that does not read as an integer is
// skipped.
std::vector<std::int64_t> clans_competitions_data::get_season_clan_ids(const std::string& season_number) const
{
    std::vector<std::int64_t> ids;
    for (const auto& [clan, numbers] :
        get_competitions_data()["season_users"][season_number]["neighborhoods"].members())
        if (const auto id = to_integer(clan))
            ids.push_back(*id);
    return ids;
}

// Compares the keys as integers instead of looking up text, so an id from `get_season_clan_ids`
// finds the key it was read from. An unreadable key matches no id, and an unknown clan gives an
// empty list.
std::vector<json_value> clans_competitions_data::get_season_clan_competition_numbers(
    const std::string& season_number, std::int64_t clan_id) const
{
    for (const auto& [clan, numbers] :
        get_competitions_data()["season_users"][season_number]["neighborhoods"].members())
        if (to_integer(clan) == clan_id)
            return values_of(numbers);
    return {};
}

// Ratings are nested by clan first and season second, the other way round from `season_users`,
// which starts with the season. Keep the order of the two ids, as both are plain strings and the
// compiler will not notice a swap.
std::vector<json_value> clans_competitions_data::get_season_ratings_rewards(
    const std::string& season_number, const std::string& clan_id, const std::string& competition_id) const
{
    return values_of(get_competitions_data()["season_ratings"][clan_id][season_number]["rewards"][competition_id]);
}

// A clan with nothing held gets default flags, so the result does not tell whether flags were ever
// stored for it.
client_flags clans_competitions_data::get_client_user_neighborhood_flags(std::string_view neighborhood_id) const
{
    return m_cache.get_cached_client_user_neighborhood_flags(neighborhood_id).value_or(client_flags{});
}

client_flags clans_competitions_data::get_own_client_user_neighborhood_flags() const
{
    return get_client_user_neighborhood_flags(own_clan_id());
}

void clans_competitions_data::set_client_user_neighborhood_flags(
    std::string_view neighborhood_id, std::optional<client_flags> flags_list)
{
    // `own_clan_id` gives an empty id when there is no clan, and flags must not be stored under
    // it.
    if (neighborhood_id.empty())
        return log_error("[set_client_user_neighborhood_flags] invalid neighborhood_id");
    m_cache.set_cached_client_user_neighborhood_flags(neighborhood_id, std::move(flags_list));
}

// Not forced, so flags from an answer are merged into the held ones instead of replacing them.
void clans_competitions_data::try_update_cached_client_user_neighborhood_flags(client_flags_list flags)
{
    m_cache.try_update_cached_client_user_neighborhood_flags(std::move(flags), false);
}

// The configuration lists items under their type, and the map turns this round on first use. If
// type "x" lists items "a" and "b", asking for "b" gives "x". An item listed under two types keeps
// the later one, and an unknown item gives an empty string.
std::string clans_competitions_data::get_emblem_type(std::string_view unique_emblem_item_id)
{
    if (!m_emblems_type_map) {
        m_emblems_type_map.emplace();
        if (const clans_config* config = get_clans_config())
            for (const auto& [type, items] : config->unique_emblems.members())
                for (const auto& [item, info] : items.members())
                    m_emblems_type_map->insert_or_assign(std::string(item), std::string(type));
    }
    const auto found = m_emblems_type_map->find(unique_emblem_item_id);
    return found == m_emblems_type_map->end() ? "" : found->second;
}

// The group top.

void clans_competitions_data::get_top_data(top_callbacks<group_top> dialog_callbacks)
{
    const auto active = get_active_competition_info();
    if (!active)
        return log_verbose("[get_top_data] no active competition");
    if (m_cache.get_top_data().empty())
        return send_get_top_request(*active, std::move(dialog_callbacks));

    // A copy, because the refresh replaces the cached top while the error callback may still need
    // these rows.
    const group_top held = m_cache.get_top_data();
    if (m_cache.is_top_data_fresh()) {
        call_if_set(dialog_callbacks.success_callback, held);
        return;
    }
    // A refresh that fails shows the stale top again; one that succeeds answers a second time.
    if (dialog_callbacks.error_callback)
        dialog_callbacks.error_callback = [success = dialog_callbacks.success_callback, held] {
            call_if_set(success, held);
        };
    // The held rows go out before the request, since the request may end at once when the
    // connection is lost or another exchange is running.
    call_if_set(dialog_callbacks.success_callback, held);
    send_get_top_request(*active, std::move(dialog_callbacks));
}

void clans_competitions_data::send_get_top_request(
    const competition_info& active, top_callbacks<group_top> dialog_callbacks)
{
    if (ui_utils::is_internet_connection_lost()) {
        log_error("[send_get_top_request] internet connection lost");
        call_if_set(dialog_callbacks.error_callback);
        return;
    }
    // A second exchange would add its rows to the same cached list. The flag is not touched on
    // this way out, because it belongs to the exchange that is still running.
    if (m_get_top_request_in_process) {
        call_if_set(dialog_callbacks.error_callback);
        return;
    }
    m_get_top_request_in_process = true;
    // Shared, because the closures of every page carry the same callbacks on until the exchange
    // ends.
    request_top_page(active, "0", std::make_shared<top_callbacks<group_top>>(std::move(dialog_callbacks)));
}

// `active` is captured by value, so that each further page is asked for the same competition even
// if another becomes active meanwhile. Whether this is the first page is settled now from the
// offset, as the reply itself is not asked.
void clans_competitions_data::request_top_page(
    const competition_info& active, std::string offset, std::shared_ptr<top_callbacks<group_top>> dialog_callbacks)
{
    const std::string group = active.cn_group ? to_text(*active.cn_group) : "";
    clans_competitions_commands::send_get_top_request(active.neighborhood_id, active.cn_number, group, offset,
        {
            .update_data_callback = [this, active, dialog_callbacks, first_page = offset == "0"](
                                        json_view reply) { on_top_page(active, reply, first_page, dialog_callbacks); },
            .request_error_callback = [this, dialog_callbacks] { end_top_exchange(dialog_callbacks, false); },
            .error_callback = [this, dialog_callbacks] { end_top_exchange(dialog_callbacks, false); },
        });
}

// Writes the held group top as JSON text into a child of `held`; an empty top adds no child.
// `row_diff` and `expire_date` are left out when unset, which keeps unset apart from zero.
void clans_competitions_data::hold_top(state_node& held) const
{
    const group_top& top = m_cache.get_top_data();
    if (top.empty())
        return;
    json_value rows = json_value::array();
    for (const group_top_row& row : top.top_list.value_or(std::vector<group_top_row>{})) {
        json_value entry = json_value::object();
        entry.set("neighborhood_id", row.neighborhood_id);
        entry.set("rating_exp", row.rating_exp);
        if (row.row_diff)
            entry.set("row_diff", *row.row_diff);
        rows.push(std::move(entry));
    }
    json_value written = json_value::object();
    written.set("top_list", std::move(rows));
    written.set("has_many", top.has_many);
    if (top.expire_date)
        written.set("expire_date", *top.expire_date);
    held.child("clans_competitions_top").set_text(written.dump());
}

// Parses one page, lands it, then asks for the next page or ends the exchange. A reply without a
// list ends it as an error, but rows landed from earlier pages stay in the cache.
void clans_competitions_data::on_top_page(const competition_info& active, json_view reply, bool first_page,
    const std::shared_ptr<top_callbacks<group_top>>& dialog_callbacks)
{
    const auto* manager = neighborhood_manager();
    const neighborhood::neighborhood_info own =
        manager ? manager->get_own_neighborhood() : neighborhood::neighborhood_info{};
    // Points missing for this competition go to the parser as unset, not as 0, so that it can tell
    // the two apart.
    const auto points = own.cn_info.find(active.cn_number);
    group_top page = clans_competitions_parser::parse_top(reply,
        {.neighborhood_id = own.id,
            .rating_exp = points == own.cn_info.end() ? std::nullopt : std::optional(points->second)});
    if (!page.top_list)
        return end_top_exchange(dialog_callbacks, false);

    // Both values are read now because `page` is moved into the closure below and must not be used
    // after that.
    const std::size_t brought = page.top_list->size();
    const bool has_many = page.has_many;
    // The top is the answer's to merge into: it lands beneath the commands in flight, and stays when one of them is
    // refused. The own clan stands at the competition's points as they are when it lands, the first time or again.
    framework().cmd_processor().land_outside(
        "a page of the group top", [this, page = std::move(page), first_page, active] {
            // Works on a copy because the landing can run again, and then needs the page as it
            // came.
            group_top landed = page;
            // If the competition asked for is still the active one, its present points are used;
            // if another has taken its place, the info from the time of the request serves, so
            // that points of a different competition cannot slip into this top.
            const auto now = get_active_competition_info();
            update_own_top(now && now->cn_number == active.cn_number ? *now : active, landed);
            // The first page takes the place of whatever was held, a stale top too.
            if (first_page) {
                m_cache.update_top_data(std::move(landed));
                return;
            }
            group_top& held = m_cache.top_data();
            // The cached top may have been reset between two pages, which leaves it without a list
            // to add to.
            if (!held.top_list)
                held.top_list.emplace();
            std::ranges::copy(*landed.top_list, std::back_inserter(*held.top_list));
        });
    // Rows must have come as well: a page that promises more but brings none would leave the
    // offset unchanged, and the same request would repeat without end.
    if (has_many && brought > 0) {
        // Counted after the landing, so it is the offset of the first row not yet held. With pages
        // of 50 rows the offsets run 0, 50, 100.
        const std::size_t held_rows = m_cache.get_top_data().top_list->size();
        return request_top_page(active, to_text(held_rows), dialog_callbacks);
    }
    end_top_exchange(dialog_callbacks, true);
}

void clans_competitions_data::end_top_exchange(
    const std::shared_ptr<top_callbacks<group_top>>& dialog_callbacks, bool with_data)
{
    // Lowered before the callbacks run, so that a callback may start a new exchange straight away.
    m_get_top_request_in_process = false;
    if (with_data)
        call_if_set(dialog_callbacks->success_callback, m_cache.get_top_data());
    else
        call_if_set(dialog_callbacks->error_callback);
}

// Puts the clan's points from `active` into its own row. Other rows and the order stay as they
// are, and without known points the row keeps what the page said.
void clans_competitions_data::update_own_top(const competition_info& active, group_top& top)
{
    if (!top.top_list)
        return;
    for (group_top_row& row : *top.top_list)
        if (row.neighborhood_id == active.neighborhood_id && active.rating_exp)
            row.rating_exp = *active.rating_exp;
}

// The world and season tops: from memory, else the file on the device, else a download.

std::optional<world_top> clans_competitions_data::get_common_top_data(top_callbacks<world_top> dialog_callbacks)
{
    // The last calculated state is the key of the held top and part of its file's name, so without
    // it there is nothing to look for. A top found in memory or on the device is both returned and
    // given to the callback; an empty return means that the callbacks will answer.
    const auto state = m_cache.get_last_calculated_state();
    if (!state) {
        log_verbose("[get_common_top_data] no last calculated competition");
        call_if_set(dialog_callbacks.error_callback);
        return std::nullopt;
    }
    if (auto held = m_cache.get_common_top_data(*state)) {
        call_if_set(dialog_callbacks.success_callback, *held);
        return held;
    }
    return get_file_top(state, std::move(dialog_callbacks), false);
}

std::optional<world_top> clans_competitions_data::get_season_top_data(
    const std::optional<std::string>& last_actual_season_competion_numer, top_callbacks<world_top> dialog_callbacks)
{
    // Here the key is the number of a competition of the season, so tops of different seasons are
    // held side by side.
    if (!last_actual_season_competion_numer) {
        log_verbose("[get_season_top_data] no last competition of the season");
        call_if_set(dialog_callbacks.error_callback);
        return std::nullopt;
    }
    if (auto held = m_cache.get_season_top_data(*last_actual_season_competion_numer)) {
        call_if_set(dialog_callbacks.success_callback, *held);
        return held;
    }
    return get_file_top(last_actual_season_competion_numer, std::move(dialog_callbacks), true);
}

// `state` must be set, as it is dereferenced below; both callers check it first.
std::optional<world_top> clans_competitions_data::get_file_top(
    const std::optional<std::string>& state, top_callbacks<world_top> callbacks, bool season)
{
    namespace utils = clans_competitions_utils;
    const auto revision = m_cache.get_file_revision();
    // A revision that fails the check is not used for a path. The request below then carries it to
    // `download_file`, which refuses it and calls the error callback.
    if (!revision || utils::is_safe_revision(*revision)) {
        const std::string path = season ? utils::get_season_top_file_full_path(state, revision)
                                        : utils::get_common_top_file_full_path(state, revision);
        const auto text = documents().read_text_file(path);
        // A missing file, an empty one and one that does not parse all lead to the same end: a new
        // download.
        if (text && !text->empty()) {
            if (auto top = season ? clans_competitions_parser::parse_season_top(*text)
                                  : clans_competitions_parser::parse_common_top(*text)) {
                store_top(*state, *top, season);
                call_if_set(callbacks.success_callback, *top);
                return top;
            }
        }
    }
    // Has to come before the request, since clearing the folder later could take the newly
    // downloaded file with it.
    if (season)
        utils::clear_seasons_top_dir();
    else
        utils::clear_common_top_dir();
    send_get_common_top_request(*state, revision, std::move(callbacks), season);
    return std::nullopt;
}

void clans_competitions_data::store_top(const std::string& state, world_top top, bool season)
{
    if (season)
        m_cache.update_season_top_data(state, std::move(top));
    else
        m_cache.update_common_top_data(state, std::move(top));
}

// Serves both kinds of top: `season` picks the download, the parser and the part of the cache that
// takes the result.
void clans_competitions_data::send_get_common_top_request(const std::string& state,
    const std::optional<std::string>& revision, top_callbacks<world_top> dialog_callbacks, bool season)
{
    if (ui_utils::is_internet_connection_lost()) {
        log_error("[send_get_common_top_request] internet connection lost");
        call_if_set(dialog_callbacks.error_callback);
        return;
    }
    auto on_text = [this, state, season, success = dialog_callbacks.success_callback,
                       error = dialog_callbacks.error_callback](const std::string& text) {
        // `download_top` hands over empty text when the file could not be read, so that case
        // arrives here as well.
        auto top = season ? clans_competitions_parser::parse_season_top(text)
                          : clans_competitions_parser::parse_common_top(text);
        // A file that does not read as a top is an error for the waiting window too.
        if (!top)
            return call_if_set(error);
        // Stored before `success` is called, so that a window which asks the cache in its callback
        // finds the top there.
        framework().cmd_processor().land_outside(
            "a downloaded top", [this, state, top = *top, season] { store_top(state, top, season); });
        call_if_set(success, *top);
    };
    clans_competitions_commands::download_callbacks callbacks{
        .update_data_callback = std::move(on_text), .error_callback = dialog_callbacks.error_callback};
    if (season)
        clans_competitions_commands::get_season_top(state, revision, std::move(callbacks));
    else
        clans_competitions_commands::get_common_top(state, revision, std::move(callbacks));
}

// The places of a clan.

void clans_competitions_data::get_common_top_place_data(
    const std::string& neighborhood_id, place_callbacks dialog_callbacks)
{
    // A held place is answered from memory without a request, for as long as the cache keeps it.
    if (auto held = m_cache.get_common_top_place_data(neighborhood_id)) {
        call_if_set(dialog_callbacks.success_callback, held);
        return;
    }
    if (ui_utils::is_internet_connection_lost()) {
        log_error("[get_common_top_place_data] internet connection lost");
        call_if_set(dialog_callbacks.error_callback);
        return;
    }
    clans_competitions_commands::send_get_common_top_place_request(neighborhood_id,
        {
            .update_data_callback =
                [this, neighborhood_id, success = dialog_callbacks.success_callback](json_view reply) {
                    auto place = clans_competitions_parser::parse_common_top_place(reply);
                    if (!place)
                        return;
                    framework().cmd_processor().land_outside(
                        "a clan's place in the common top", [this, neighborhood_id, place = *place] {
                            m_cache.update_common_top_place_data(neighborhood_id, place);
                        });
                    call_if_set(success, place);
                },
            .error_callback = dialog_callbacks.error_callback,
            .no_top_place_callback = dialog_callbacks.no_top_place_callback,
        });
}

// Places are held by clan and season together, so both travel into the closure and one season's
// place does not overwrite another's.
void clans_competitions_data::get_season_top_place_data(
    const std::string& neighborhood_id, const std::string& season_number, place_callbacks dialog_callbacks)
{
    if (auto held = m_cache.get_season_top_place_data(neighborhood_id, season_number)) {
        call_if_set(dialog_callbacks.success_callback, held);
        return;
    }
    if (ui_utils::is_internet_connection_lost()) {
        log_error("[get_season_top_place_data] internet connection lost");
        call_if_set(dialog_callbacks.error_callback);
        return;
    }
    clans_competitions_commands::send_get_season_top_place_request(neighborhood_id, season_number,
        {
            .update_data_callback =
                [this, neighborhood_id, season_number, success = dialog_callbacks.success_callback](json_view reply) {
                    if (auto place = clans_competitions_parser::parse_season_top_place(reply))
                        framework().cmd_processor().land_outside(
                            "a clan's place in the season top", [this, neighborhood_id, season_number, place = *place] {
                                m_cache.update_season_top_place_data(neighborhood_id, season_number, place);
                            });
                    // Answers from the cache and not from the reply: if the reply holds no place,
                    // the callback gets the one already held, or an empty optional. For a "No top
                    // place" reply this runs before `no_top_place_callback`.
                    call_if_set(success, m_cache.get_season_top_place_data(neighborhood_id, season_number));
                },
            .error_callback = dialog_callbacks.error_callback,
            .no_top_place_callback = dialog_callbacks.no_top_place_callback,
        });
}

} // namespace city::clans_competitions
