#include "neighborhood/core/neighborhood_cache.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/journal.h"
#include "engine/neighborhood/clans_config.h"
#include "neighborhood/core/neighborhood_events.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "support/containers.h"

namespace city::neighborhood {
namespace {

template <class... Args>
void cache_error(fmt::format_string<Args...> format, Args&&... args)
{
    errlog("[neighborhood] [neighborhood_cache] {}", fmt::format(format, std::forward<Args>(args)...));
}

millis server_clock()
{
    return game().get_server_time_msec();
}

millis info_life()
{
    const clans_config* config = get_clans_config();
    return config ? config->cache_neighborhoods_time : 0;
}

millis search_life()
{
    const clans_config* config = get_clans_config();
    return config ? config->cache_search_time : 0;
}

int search_count()
{
    const clans_config* config = get_clans_config();
    return config ? config->cache_search_count : 0;
}

/// Takes the incoming value when the cached one lacks it or differs.
template <class Value>
bool take(Value& cached, const std::optional<Value>& incoming)
{
    if (!incoming || cached == *incoming)
        return false;
    cached = *incoming;
    return true;
}

template <class Value>
bool take(std::optional<Value>& cached, const std::optional<Value>& incoming)
{
    if (!incoming || cached == incoming)
        return false;
    cached = incoming;
    return true;
}

/// The clan's own fields, its members aside.
neighborhood_info own_fields(const neighborhood_info& record)
{
    neighborhood_info fields = record;
    fields.users.clear();
    return fields;
}

/// Whether the clans' own fields differ, their members aside.
bool fields_differ(neighborhood_info& one, neighborhood_info& other)
{
    // The members step aside for the comparison and come back, moved rather than copied.
    name_map<neighborhood_user> ones = std::exchange(one.users, {});
    name_map<neighborhood_user> others = std::exchange(other.users, {});
    const bool differ = one != other;
    one.users = std::move(ones);
    other.users = std::move(others);
    return differ;
}

/// The record as it was before a change, with each of the given fields that has changed since the change left the
/// record as `after`.
template <class Record, class... Field>
Record rebased(const Record& before, const Record& after, Record now, Field Record::*... fields)
{
    ((now.*fields == after.*fields ? void(now.*fields = before.*fields) : void()), ...);
    return now;
}

/// The one name of the clans' records in the journal, so that what shows them redraws once a settling.
constexpr std::string_view record_name = "clans";

} // namespace

neighborhood_cache::neighborhood_cache()
    : m_clan_fields(std::string(record_name), beneath_answers{take_back_clan},
          {.take = [this](const std::string& id) { return take_fields(id); },
              .put = [this](const std::string& id, kept_fields fields) { put_fields(id, std::move(fields)); }},
          follow_clans()),
      m_members(std::string(record_name), unless_brought_anew{},
          {.take = [this](const member_key& key) { return take_member(key); },
              .put = [this](const member_key& key, kept_member member) { put_member(key, std::move(member)); }},
          follow_clans()),
      m_expired_times("clans' expiry", unless_brought_anew{}, follow_clans())
{
}

unsigned neighborhood_cache::coming_of(std::string_view id) const
{
    const clan_coming* coming = find_in(m_clan_comings, id);
    return coming ? coming->count : 0;
}

void neighborhood_cache::note_brought(
    std::string_view id, bool is_merge, bool need_update, name_map<neighborhood_user> users)
{
    if (game().journal().is_open())
        return;
    // A merge into a clan that the game does not hold stores the record, members and all, as due; a store with no
    // record written into the clan before it finds no clan there.
    clan_coming* coming = find_in(m_clan_comings, id);
    if (!coming)
        return;
    if (coming->brought)
        coming->brought->need_update = need_update;
    else if (is_merge)
        coming->brought = brought_since_coming{need_update, std::move(users)};
}

bool neighborhood_cache::is_first_brought(std::string_view id) const
{
    const clan_coming* coming = find_in(m_clan_comings, id);
    return coming && coming->is_made_by_a_kept_change && !coming->brought && !game().journal().is_open();
}

std::optional<neighborhood_cache::kept_fields> neighborhood_cache::take_back_clan(
    const kept_fields& before, const kept_fields& after, const kept_fields& now)
{
    // A clan that came anew since is the answer's.
    if (now.clan_coming != after.clan_coming)
        return std::nullopt;
    // A clan that the change made goes, unless a clan's record has been written into it since.
    if (!before.fields) {
        if (!now.fields || !now.brought)
            return now.fields ? std::optional(before) : std::nullopt;
        kept_fields left = now;
        left.fields->need_update = now.brought->need_update;
        left.fields->users = now.brought->users;
        return left;
    }
    // A record that was written into the clan and changed nothing leaves the change's to put back.
    if (now.fields == after.fields)
        return before;
    // A clan that is gone since, or stored whole, is as that left it.
    if (!now.fields || !after.fields || now.whole_records_stored != after.whole_records_stored)
        return std::nullopt;
    kept_fields back = now;
    back.fields = rebased(*before.fields, *after.fields, *now.fields, &neighborhood_info::name,
        &neighborhood_info::description, &neighborhood_info::level, &neighborhood_info::access_type,
        &neighborhood_info::users_count, &neighborhood_info::mr_stat, &neighborhood_info::exp,
        &neighborhood_info::exp_stat, &neighborhood_info::country, &neighborhood_info::cn_rating_score,
        &neighborhood_info::unique_emblems, &neighborhood_info::cn_info, &neighborhood_info::cn_season_info,
        &neighborhood_info::emblem, &neighborhood_info::has_friends, &neighborhood_info::need_update);
    return back;
}

std::optional<neighborhood_cache::kept_fields> neighborhood_cache::take_fields(std::string_view id)
{
    // Always found, the clan or its absence: a take-back removes a clan that came as it brings back one that went.
    const held_clan* held = find_clan(id);
    const clan_coming* coming = find_in(m_clan_comings, id);
    if (!coming)
        return kept_fields{held ? std::optional(own_fields(**held)) : std::nullopt};
    return kept_fields{held ? std::optional(own_fields(**held)) : std::nullopt, coming->count, coming->brought,
        coming->whole_records_stored};
}

void neighborhood_cache::put_fields(std::string_view id, kept_fields fields)
{
    held_clan* held = find_clan(id);
    if (!fields.fields) {
        if (held)
            m_clans.erase(m_clans.find(id));
    } else if (held) {
        // The members that the fields bring join those held: the first record from outside's, in a clan that a
        // change made.
        name_map<neighborhood_user> users = std::move((*held)->users);
        for (auto& [member, user] : fields.fields->users)
            users.insert_or_assign(member, std::move(user));
        fields.fields->users = std::move(users);
        **held = std::move(*fields.fields);
    } else {
        m_clans.insert_or_assign(std::string(id), std::make_shared<neighborhood_info>(std::move(*fields.fields)));
    }
}

std::optional<neighborhood_cache::kept_member> neighborhood_cache::take_member(const member_key& key)
{
    const held_clan* held = find_clan(key.first);
    const neighborhood_user* member = held ? find_in((*held)->users, key.second) : nullptr;
    return kept_member{member ? std::optional(*member) : std::nullopt, coming_of(key.first)};
}

void neighborhood_cache::put_member(const member_key& key, kept_member member)
{
    // A member of a clan that is gone stays gone with it.
    held_clan* held = find_clan(key.first);
    if (!held)
        return;
    if (member.member)
        (*held)->users.insert_or_assign(key.second, std::move(*member.member));
    else if (const auto found = (*held)->users.find(key.second); found != (*held)->users.end())
        (*held)->users.erase(found);
}

neighborhood_cache::held_clan* neighborhood_cache::find_clan(std::string_view id)
{
    const auto found = m_clans.find(id);
    return found == m_clans.end() || !found->second ? nullptr : &found->second;
}

void neighborhood_cache::write_clan(const std::string& id, std::optional<neighborhood_info> next, bool replaces)
{
    held_clan* held = find_clan(id);
    if (!held && !next)
        return;
    if (!held) {
        // A clan that comes is kept before its members, so that a take-back takes them out of it before it goes.
        m_clan_fields.touch(id);
        for (const auto& [member, user] : next->users)
            m_members.touch({id, member});
        clan_coming& coming = m_clan_comings[id];
        ++coming.count;
        coming.is_made_by_a_kept_change = game().journal().is_open();
        coming.brought.reset();
        m_clans.insert_or_assign(id, std::make_shared<neighborhood_info>(std::move(*next)));
        return;
    }
    neighborhood_info& current = **held;
    if (!next) {
        // A clan that goes is kept after its members, so that a take-back brings it back before them.
        for (const auto& [member, user] : current.users)
            m_members.touch({id, member});
        m_clan_fields.touch(id);
        m_clans.erase(id);
        return;
    }
    bool is_changed = false;
    const auto keep = [&](auto& kept, const auto& key) {
        kept.touch(key);
        is_changed = true;
    };
    if (fields_differ(current, *next))
        keep(m_clan_fields, id);
    for (const auto& [member, user] : current.users)
        if (const neighborhood_user* after = find_in(next->users, member); !after || *after != user)
            keep(m_members, member_key{id, member});
    for (const auto& [member, user] : next->users)
        if (!current.users.contains(member))
            keep(m_members, member_key{id, member});
    if (!is_changed)
        return;
    if (replaces)
        *held = std::make_shared<neighborhood_info>(std::move(*next));
    else
        current = std::move(*next);
}

record_follows neighborhood_cache::follow_clans()
{
    // After a take-back, a run again or a change from outside, what shows the clans follows their records: once for
    // the clans' fields and their members together.
    return {.announce =
                [] {
                    if (auto* manager = framework().find_component<neighborhood_manager>())
                        manager->show_clans_changed();
                },
        .shown_in = std::string(record_name)};
}

shared_neighborhood neighborhood_cache::try_get_cached_neighborhood_info(std::string_view id, bool show_expired) const
{
    if (id.empty())
        return nullptr;
    const held_clan* held = find_in(m_clans, id);
    if (!held || !*held)
        return nullptr;
    if (show_expired)
        return *held;
    const kept_expiry* expiry = m_expired_times.find(id);
    const bool is_fresh = !(*held)->need_update.value_or(false) && expiry && expiry->at > server_clock();
    return is_fresh ? *held : nullptr;
}

void neighborhood_cache::set_cached_neighborhood_info(neighborhood_info record, std::optional<bool> need_update)
{
    store(std::move(record), need_update, true);
}

void neighborhood_cache::store(neighborhood_info record, std::optional<bool> need_update, bool is_brought)
{
    if (record.id.empty())
        return cache_error("[set_cached_neighborhood_info] wrong neighborhood");
    record.need_update = need_update;
    const std::string id = record.id;
    // A clan that a command made, stored whole from outside any change that a take-back may undo, comes anew: had the
    // command never been sent, it would come just so.
    if (clan_coming* coming = find_in(m_clan_comings, id);
        coming && coming->is_made_by_a_kept_change && is_brought && !game().journal().is_open() && find_clan(id)) {
        ++coming->count;
        coming->is_made_by_a_kept_change = false;
    }
    // The same record brought again, as a change from outside plays again after a refusal, changes nothing shown.
    const bool is_due = record.need_update.value_or(false);
    write_clan(id, std::move(record), true);
    note_brought(id, false, is_due);
    if (clan_coming* coming = find_in(m_clan_comings, id); coming && is_brought && !game().journal().is_open())
        ++coming->whole_records_stored;
    m_expired_times.set(id, {server_clock() + info_life(), coming_of(id), !game().journal().is_open()});
}

bool neighborhood_cache::change_cached_neighborhood_info(neighborhood_info record)
{
    const held_clan* cached = find_clan(record.id);
    if (!cached)
        return false;
    record.need_update = (*cached)->need_update;
    if (record == **cached)
        return false;
    const std::string id = record.id;
    write_clan(id, std::move(record), false);
    return true;
}

std::optional<bool> neighborhood_cache::try_update_cached_neighborhood_info(
    const neighborhood_info& record, bool exhaustive)
{
    return merge(
        neighborhood_patch::of(record), [&record] { return record; }, exhaustive);
}

std::optional<bool> neighborhood_cache::try_update_cached_neighborhood_info(neighborhood_info&& record, bool exhaustive)
{
    return merge(
        neighborhood_patch::of(record), [&record] { return std::move(record); }, exhaustive);
}

std::optional<bool> neighborhood_cache::try_update_cached_neighborhood_info(const neighborhood_patch& patch)
{
    return merge(
        patch, [&patch] { return patch.to_record(); }, false);
}

neighborhood_cache::merge_result neighborhood_cache::merge_fields(
    neighborhood_info& cached, const neighborhood_patch& patch)
{
    merge_result result;
    const auto note = [&](bool is_changed) { result.is_changed |= is_changed; };
    note(take(cached.name, patch.name));
    note(take(cached.description, patch.description));
    note(take(cached.level, patch.level));
    note(take(cached.access_type, patch.access_type));
    note(take(cached.users_count, patch.users_count));
    note(take(cached.mr_stat, patch.mr_stat));
    note(take(cached.exp, patch.exp));
    note(take(cached.exp_stat, patch.exp_stat));
    note(take(cached.country, patch.country));
    note(take(cached.cn_rating_score, patch.cn_rating_score));
    note(take(cached.unique_emblems, patch.unique_emblems));
    note(take(cached.cn_info, patch.cn_info));
    note(take(cached.cn_season_info, patch.cn_season_info));
    note(take(cached.has_friends, patch.has_friends));
    result.is_emblem_changed = take(cached.emblem, patch.emblem);
    note(result.is_emblem_changed);
    return result;
}

std::optional<bool> neighborhood_cache::merge(
    const neighborhood_patch& patch, const std::function<neighborhood_info()>& whole, bool exhaustive)
{
    if (patch.id.empty()) {
        cache_error("[try_update_cached_neighborhood_info] wrong neighborhood");
        return std::nullopt;
    }
    const held_clan* cached = find_clan(patch.id);
    if (!cached) {
        // A record that the game saved while it was due to be asked for again is due still as it is read back.
        neighborhood_info record = whole();
        const bool is_due = !exhaustive || record.need_update.value_or(false);
        set_cached_neighborhood_info(std::move(record), is_due);
        return false;
    }

    // A game that never made the clan would store the first record merged into it whole, members and all.
    note_brought(patch.id, true, !exhaustive,
        !exhaustive && is_first_brought(patch.id) ? whole().users : name_map<neighborhood_user>{});
    neighborhood_info merged_record = **cached;
    const merge_result merged = merge_fields(merged_record, patch);
    if (merged.is_changed && !exhaustive)
        merged_record.need_update = true;
    if (merged.is_changed)
        write_clan(patch.id, std::move(merged_record), false);
    if (exhaustive)
        set_cached_neighborhood_info(whole(), false);

    if (!game().is_own_field() && merged.is_changed && merged.is_emblem_changed)
        framework().notify_center().fire_event(events::cached_emblem_changed, call_sync, 0);
    return merged.is_changed;
}

std::optional<bool> neighborhood_cache::update_type_cached_neighborhood_info(
    std::string_view id, const cache_type_update* update, neighborhood_manager* manager)
{
    if (!update) {
        cache_error("[update_type_cached_neighborhood_info] update_cache_params is nil");
        return std::nullopt;
    }
    const held_clan* entry = find_in(m_clans, id);
    if (update->access_type) {
        if (!entry || !*entry)
            return false;
        neighborhood_info record = **entry;
        record.access_type = *update->access_type;
        store(std::move(record), false, false);
        return true;
    }
    if (update->neighborhood_removed) {
        if (!entry)
            return false;
        cache_remove_neighborhood(id);
        return true;
    }
    if (update->neighborhood_is_full && manager)
        manager->update_full_neighborhood_from_node(id);
    return false;
}

void neighborhood_cache::cache_remove_neighborhood(std::string_view id)
{
    write_clan(std::string(id), std::nullopt, false);
    for (auto& [key, search] : m_cached_neighborhoods_search)
        if (search.info)
            std::erase(*search.info, id);
}

std::optional<std::set<std::string>> neighborhood_cache::get_cached_neighborhood_ids() const
{
    if (m_clans.empty())
        return std::nullopt;
    std::set<std::string> ids;
    for (const auto& [id, entry] : m_clans)
        ids.insert(id);
    return ids;
}

std::string neighborhood_cache::generate_search_neighborhood_hash(const search_params* params)
{
    if (!params) {
        cache_error("[generate_search_neighborhood_hash] serach_params is nil");
        return "";
    }
    std::string key;
    if (params->name)
        key += "nm=" + *params->name;
    if (params->country)
        key += "cntr=" + *params->country;
    if (params->access_type != -1)
        key += "&type=" + std::to_string(params->access_type);
    if (params->min_users_count.value_or(0) > 1)
        key += "&minuc=" + std::to_string(*params->min_users_count);
    if (params->max_users_count)
        key += "&maxuc=" + std::to_string(*params->max_users_count);
    if (params->min_level)
        key += "&mlvl=" + std::to_string(*params->min_level);
    if (params->friendly.value_or(false))
        key += "&frndl";
    return key;
}

void neighborhood_cache::set_cached_neighborhood_search(
    const std::vector<neighborhood_info>* found, const search_params& params)
{
    if (!found)
        return cache_error("[set_cached_neighborhood_search] wrong data");
    auto ids = std::make_shared<std::vector<std::string>>();
    for (const neighborhood_info& record : *found)
        if (!record.id.empty())
            ids->push_back(record.id);
    m_cached_neighborhoods_search[generate_search_neighborhood_hash(&params)] = {
        server_clock() + search_life(), std::move(ids)};
    update_cached_neighborhoods_search();
}

shared_ids neighborhood_cache::try_get_cached_neighborhood_search(const search_params* params) const
{
    if (!params) {
        cache_error("[try_get_cached_neighborhood_search] search_params is nil");
        return nullptr;
    }
    const std::string key = generate_search_neighborhood_hash(params);
    if (key.empty()) {
        cache_error("[try_get_cached_neighborhood_search] can't generate hash key by input search params");
        return nullptr;
    }
    const search_entry* entry = find_in(m_cached_neighborhoods_search, key);
    if (!entry || !entry->expired_time || *entry->expired_time <= server_clock())
        return nullptr;
    return entry->info;
}

void neighborhood_cache::remove_search_cache_info(const search_params* params)
{
    if (!params)
        return cache_error("[remove_search_cache_info] search_params is nil");
    const std::string key = generate_search_neighborhood_hash(params);
    if (key.empty())
        return cache_error("[remove_search_cache_info] can't generate hash key by input search params");
    if (const auto found = m_cached_neighborhoods_search.find(key); found != m_cached_neighborhoods_search.end())
        m_cached_neighborhoods_search.erase(found);
}

void neighborhood_cache::update_cached_neighborhoods_search()
{
    if (std::ssize(m_cached_neighborhoods_search) <= search_count())
        return;
    auto oldest = m_cached_neighborhoods_search.end();
    for (auto entry = m_cached_neighborhoods_search.begin(); entry != m_cached_neighborhoods_search.end(); ++entry)
        if (entry->second.expired_time &&
            (oldest == m_cached_neighborhoods_search.end() ||
                *entry->second.expired_time < *oldest->second.expired_time))
            oldest = entry;
    if (oldest != m_cached_neighborhoods_search.end())
        m_cached_neighborhoods_search.erase(oldest);
}

void neighborhood_cache::reset()
{
    while (!m_clans.empty())
        write_clan(std::string(m_clans.begin()->first), std::nullopt, false);
    m_expired_times.clear();
    m_cached_neighborhoods_search.clear();
}

} // namespace city::neighborhood
