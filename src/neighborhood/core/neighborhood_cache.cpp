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

} // namespace

record_follows neighborhood_cache::follow_clans()
{
    // After a take-back, a run again or a change from outside, what shows the clans follows their records.
    return {.announce = [] {
        if (auto* manager = framework().find_component<neighborhood_manager>())
            manager->show_clans_changed();
    }};
}

shared_neighborhood neighborhood_cache::try_get_cached_neighborhood_info(std::string_view id, bool show_expired) const
{
    if (id.empty())
        return nullptr;
    const info_entry* entry = m_cached_neighborhoods_info.find(id);
    if (!entry || !entry->info)
        return nullptr;
    if (show_expired)
        return entry->info;
    const millis* expiry = find_in(m_expired_times, id);
    const bool is_fresh = !entry->info->need_update.value_or(false) && expiry && *expiry > server_clock();
    return is_fresh ? entry->info : nullptr;
}

void neighborhood_cache::set_cached_neighborhood_info(neighborhood_info record, std::optional<bool> need_update)
{
    if (record.id.empty())
        return cache_error("[set_cached_neighborhood_info] wrong neighborhood");
    auto stored = std::make_shared<neighborhood_info>(std::move(record));
    stored->need_update = need_update;
    const std::string id = stored->id;
    m_expired_times[id] = server_clock() + info_life();
    // The same record brought again, as a change from outside plays again after a refusal, changes nothing shown.
    if (const info_entry* held = m_cached_neighborhoods_info.find(id); !held || !held->info || *held->info != *stored)
        m_cached_neighborhoods_info.set(id, info_entry(std::move(stored)));
}

bool neighborhood_cache::change_cached_neighborhood_info(neighborhood_info record)
{
    const info_entry* cached = m_cached_neighborhoods_info.find(record.id);
    if (!cached || !cached->info)
        return false;
    record.need_update = cached->info->need_update;
    if (record == *cached->info)
        return false;
    *m_cached_neighborhoods_info.write(record.id).info = std::move(record);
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
    const info_entry* cached = m_cached_neighborhoods_info.find(patch.id);
    if (!cached || !cached->info) {
        // A record that the game saved while it was due to be asked for again is due still as it is read back.
        neighborhood_info record = whole();
        const bool is_due = !exhaustive || record.need_update.value_or(false);
        set_cached_neighborhood_info(std::move(record), is_due);
        return false;
    }

    neighborhood_info merged_record = *cached->info;
    const merge_result merged = merge_fields(merged_record, patch);
    if (merged.is_changed && !exhaustive)
        merged_record.need_update = true;
    if (merged.is_changed)
        *m_cached_neighborhoods_info.write(patch.id).info = std::move(merged_record);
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
    const info_entry* entry = m_cached_neighborhoods_info.find(id);
    if (update->access_type) {
        if (!entry || !entry->info)
            return false;
        neighborhood_info record = *entry->info;
        record.access_type = *update->access_type;
        set_cached_neighborhood_info(record, false);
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
    m_cached_neighborhoods_info.erase(std::string(id));
    for (auto& [key, search] : m_cached_neighborhoods_search)
        if (search.info)
            std::erase(*search.info, id);
}

std::optional<std::set<std::string>> neighborhood_cache::get_cached_neighborhood_ids() const
{
    if (m_cached_neighborhoods_info.empty())
        return std::nullopt;
    std::set<std::string> ids;
    for (const auto& [id, entry] : m_cached_neighborhoods_info)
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
    m_cached_neighborhoods_info.clear();
    m_expired_times.clear();
    m_cached_neighborhoods_search.clear();
}

} // namespace city::neighborhood
