#pragma once

#include "engine/model/kept_record.h"
#include "neighborhood/records/neighborhood_records.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

/// A clan as readers hold it: every write goes through the cache, and so through the journal.
using shared_neighborhood = std::shared_ptr<const neighborhood_info>;
using shared_ids = std::shared_ptr<std::vector<std::string>>;

/// Every clan that the game has heard of, each with an expiry, and the id lists of recent searches by their
/// parameters. A read hands out the cached record itself: a later merge into it, or a take-back of a command's change,
/// shows through; a later replacement by a whole record brought does not.
class neighborhood_cache {
public:
    neighborhood_cache();
    neighborhood_cache(const neighborhood_cache&) = delete;
    neighborhood_cache& operator=(const neighborhood_cache&) = delete;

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
    /// Every write of a clan: the record becomes `next` (none removes it). What differs is kept first, the clan's own
    /// fields and each member apart. A whole record brought replaces the one held; otherwise the change is made in
    /// the record held, and shows through to those that read it before.
    void write_clan(const std::string& id, std::optional<neighborhood_info> next, bool replaces);
    /// A store: `is_brought` for a record that comes as it is (an answer's, a state's, a command's), not one that the
    /// cache derives from the record that it holds.
    void store(neighborhood_info record, std::optional<bool> need_update, bool is_brought);

    /// A member's place: clan id, then member id.
    using member_key = std::pair<std::string, std::string>;
    /// What records from outside have written into a clan since it came, as a game that never made the clan holds
    /// it: whether they leave it due to be asked for again, and the members of the first, which that game stores whole.
    struct brought_since_coming {
        bool need_update = false;
        name_map<neighborhood_user> users;
        bool operator==(const brought_since_coming&) const = default;
    };
    /// Each record of a clan is kept with the coming of the clan it was read in: a clan that an answer or a state
    /// brought anew after it was gone, or stored whole after a command made it, comes with records of its own, and no
    /// take-back puts an older one into it, nor takes the clan away.
    /// A clan's own fields as the journal keeps them: none where the clan is not there. A clan that a change made goes
    /// with its take-back, as the game that never made that change has no such clan, unless a clan's record has been
    /// written into it from outside since: a search's clan has, an access type that a message changes in place has not.
    /// Such a clan stays with the members of that first record, as due to be asked for again as those records leave
    /// it, the change's freshness aside. A clan that was there before the change gets back the fields that the change
    /// wrote and nothing wrote since, unless a whole record has been stored from outside since: that stays as it came.
    struct kept_fields {
        std::optional<neighborhood_info> fields;
        unsigned clan_coming = 0;
        std::optional<brought_since_coming> brought;
        unsigned whole_records_stored = 0;
        bool operator==(const kept_fields&) const = default;
    };
    /// A member: none where he is not there.
    struct kept_member {
        std::optional<neighborhood_user> member;
        unsigned clan_coming = 0;
        bool operator==(const kept_member&) const = default;
    };
    /// A clan's expiry, and whether a store from outside any change that a take-back may undo set it: such a store
    /// stays, though it renewed the clan to the very moment that the change had.
    struct kept_expiry {
        millis at = 0;
        unsigned clan_coming = 0;
        bool is_set_from_outside = false;
        bool operator==(const kept_expiry&) const = default;
    };
    /// A clan as the cache holds it, the one place where it is written.
    using held_clan = std::shared_ptr<neighborhood_info>;
    held_clan* find_clan(std::string_view id);
    std::optional<kept_fields> take_fields(std::string_view id);
    void put_fields(std::string_view id, kept_fields fields);
    std::optional<kept_member> take_member(const member_key& key);
    void put_member(const member_key& key, kept_member member);

    /// The clans as they are read, each with its members.
    name_map<held_clan> m_clans;
    /// How many times each clan has come into the cache other than by a take-back, and whether a change that a
    /// take-back may undo (a command's, or one from outside played again over a refusal) made it the last time: an
    /// answer or a state that then stores the clan whole brings it anew, as the game that never sent that command would
    /// have stored it (an answer's clan that is not cached is stored as it came).
    struct clan_coming {
        unsigned count = 0;
        bool is_made_by_a_kept_change = false;
        /// Once a record from outside has been written into the clan since it came.
        std::optional<brought_since_coming> brought;
        /// How many whole records have been stored into the clan from outside any change that a take-back may undo.
        unsigned whole_records_stored = 0;
    };
    /// From outside any change that a take-back may undo, a clan's record has been written into the clan (`is_merge`,
    /// with the record's members) or the clan has been stored again with that need for an update.
    void note_brought(std::string_view id, bool is_merge, bool need_update, name_map<neighborhood_user> users = {});
    /// Whether a record merged into the clan now would be the first from outside since a kept change made it.
    bool is_first_brought(std::string_view id) const;
    /// What a take-back puts back of a clan's fields that have changed since the change left them.
    static std::optional<kept_fields> take_back_clan(
        const kept_fields& before, const kept_fields& after, const kept_fields& now);
    name_map<clan_coming> m_clan_comings;
    unsigned coming_of(std::string_view id) const;
    /// Each clan's own fields (its members aside) and each member are records of the journal: a command's change is
    /// kept on its first change in that command, and comes back unless an answer, a state or the chat has brought
    /// that clan's fields, or that member, anew since; what shows the clans follows them.
    kept_in_place<std::string, kept_fields> m_clan_fields;
    kept_in_place<member_key, kept_member> m_members;
    /// When each clan's record was last stored whole, to be asked for again (what the game's own change leaves alone):
    /// a record of the journal, kept with the command that stored it unless an answer or a state has stored it since.
    kept_map<std::string, kept_expiry> m_expired_times;
    name_map<search_entry> m_cached_neighborhoods_search;
};

} // namespace city::neighborhood
