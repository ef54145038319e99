#pragma once

#include "engine/model/kept_record.h"
#include "neighborhood/records/neighborhood_records.h"

namespace city::neighborhood {

class neighborhood_manager;

/// What the search window asks for; the same record goes to the server.
struct search_params {
    std::optional<std::string> name;
    std::optional<std::string> country;
    int access_type = -1; ///< -1 for any.
    std::optional<int> min_users_count;
    std::optional<int> max_users_count;
    std::optional<int> min_level;
    std::optional<bool> friendly;
    bool skip_cache = false; ///< Read by the search only.
};

/// One change of a cached clan that a server's message or answer reports; the first present is acted on.
struct cache_type_update {
    std::optional<int> access_type;
    bool neighborhood_removed = false;
    bool neighborhood_is_full = false;
};

using shared_neighborhood = std::shared_ptr<neighborhood_info>;
using shared_ids = std::shared_ptr<std::vector<std::string>>;

/// Every clan that the game has heard of, each with an expiry, and the id lists of recent searches by their
/// parameters. A read hands out the cached record itself: a later merge into it shows through, a later replacement
/// does not.
class neighborhood_cache {
public:
    /// Null for an empty id, an unknown one and, unless `show_expired`, one that is stale or marked for an update.
    shared_neighborhood try_get_cached_neighborhood_info(std::string_view id, bool show_expired = false) const;
    void set_cached_neighborhood_info(neighborhood_info record, std::optional<bool> need_update = {});
    /// A change that the game makes itself ahead of the server's word: the record takes it and stays as fresh, or as
    /// due to be asked for again, as it was. Whether it changed; false for a clan that is not cached.
    bool change_cached_neighborhood_info(neighborhood_info record);
    /// Whether a cached record changed; nothing for a record without an id. An exhaustive merge replaces the entry,
    /// members included; otherwise only the fields given change and the record is marked for an update.
    std::optional<bool> try_update_cached_neighborhood_info(const neighborhood_info& record, bool exhaustive);
    /// As above; a record that the cache stores is moved in.
    std::optional<bool> try_update_cached_neighborhood_info(neighborhood_info&& record, bool exhaustive);
    std::optional<bool> try_update_cached_neighborhood_info(const neighborhood_patch& patch);
    /// Whether the entry was changed or removed; nothing without an update.
    std::optional<bool> update_type_cached_neighborhood_info(
        std::string_view id, const cache_type_update* update, neighborhood_manager* manager = nullptr);
    /// The entry goes, and the id leaves every cached search.
    void cache_remove_neighborhood(std::string_view id);
    /// Stale entries included; nothing while the cache is empty.
    std::optional<std::set<std::string>> get_cached_neighborhood_ids() const;

    void set_cached_neighborhood_search(const std::vector<neighborhood_info>* found, const search_params& params);
    shared_ids try_get_cached_neighborhood_search(const search_params* params) const;
    void remove_search_cache_info(const search_params* params);
    /// Drops the search that expires first while there are more than the configuration keeps.
    void update_cached_neighborhoods_search();

    void reset();

    /// The key of a search within the client: "nm=abc&maxuc=50&mlvl=10" and the like.
    static std::string generate_search_neighborhood_hash(const search_params* params);

private:
    /// One clan's record. A copy is a copy of the record, as the journal keeps it: a later merge into the cached
    /// record leaves the kept copy as it was.
    struct info_entry {
        shared_neighborhood info;

        info_entry() = default;
        explicit info_entry(shared_neighborhood record) : info(std::move(record)) {}
        info_entry(const info_entry& other) : info(copy(other.info)) {}
        info_entry& operator=(const info_entry& other)
        {
            if (this != &other)
                *this = info_entry(other);
            return *this;
        }
        info_entry(info_entry&&) noexcept = default;
        info_entry& operator=(info_entry&&) noexcept = default;
        bool operator==(const info_entry& other) const
        {
            return info && other.info ? *info == *other.info : info == other.info;
        }

    private:
        static shared_neighborhood copy(const shared_neighborhood& record)
        {
            return record ? std::make_shared<neighborhood_info>(*record) : nullptr;
        }
    };
    struct search_entry {
        std::optional<millis> expired_time;
        shared_ids info;
    };

    /// The fields of the patch that differ from the record's, which takes them.
    struct merge_result {
        bool is_changed = false;
        bool is_emblem_changed = false;
    };
    static record_follows follow_clans();
    static merge_result merge_fields(neighborhood_info& cached, const neighborhood_patch& patch);
    /// `whole` gives the record that the patch came from, to store when the clan is new or the merge exhaustive; it is
    /// called at most once.
    std::optional<bool> merge(
        const neighborhood_patch& patch, const std::function<neighborhood_info()>& whole, bool exhaustive);

    /// Each clan is kept by the journal on its first change in a command, and comes back unless an answer, a state or
    /// the chat has brought it anew since; what shows the clans follows them.
    kept_map<std::string, info_entry> m_cached_neighborhoods_info{"clans", unless_brought_anew{}, follow_clans()};
    /// When each clan's record was last brought, to be asked for again: what the game's own change leaves alone.
    name_map<millis> m_expired_times;
    name_map<search_entry> m_cached_neighborhoods_search;
};

} // namespace city::neighborhood
