#pragma once

#include "engine/model/kept_record.h"
#include "neighborhood/chest_bank/chest_bank_records.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace city {
class state_node;
}

namespace city::chest_bank {

/// The chest bank between two states: the last parse, and the member lists by clan and chest.
///
/// The chests, their records and the member lists are records of the journal, one chest (one list) at a time: a
/// command's change comes back with its refusal unless an answer, a state or the chat has brought the chest anew
/// since, and the open chest window follows them.
class chest_bank_cache {
public:
    /// The one name of the chest bank's records in the journal, so that what shows them redraws once a settling.
    static constexpr std::string_view record_name = "clan chest";

    /// The whole parse as it is held now, for the save and the diagnostics.
    chests_data get_chests_data() const;
    /// What the last parse brought beside the chests and their records: the configuration and the clan's latest
    /// total with its chest and clan.
    const chests_data& head() const { return m_head; }
    const chest_map& get_chests() const { return m_chests.all(); }
    const chest_data_map& get_data() const { return m_records.all(); }
    const chest_info* find_chest(std::string_view number) const { return m_chests.find(number); }
    const chest_data* find_data(std::string_view number) const { return m_records.find(number); }
    /// Sets or, with nothing, removes one chest or its record in place.
    void set_chest(std::string_view number, std::optional<chest_info> record);
    void set_data_record(std::string_view number, std::optional<chest_data> record);
    /// The record of a chest to change, made empty when there is none.
    chest_data& data_record(std::string_view number);

    /// A parse of the game state is held whole (`force`); a server response replaces everything only when it is
    /// `full`, else only the clan's latest total with its chest and clan.
    void update_chests_data(std::optional<chests_data> record, bool force);

    /// Nothing without a clan id or without a list held.
    std::optional<user_list_data> get_user_list_data(
        const std::optional<std::string>& neighborhood_id, std::string_view chest_number) const;
    const user_list_data* find_user_list_data(
        const std::optional<std::string>& neighborhood_id, std::string_view chest_number) const;
    void update_user_list_data(
        std::string_view neighborhood_id, std::string_view chest_number, std::optional<user_list_data> list);
    static bool check_is_user_list_data_fresh(const user_list_data& list);
    void set_user_list_cache_expired(std::string_view neighborhood_id, std::string_view chest_number);

    void reset_data();
    void reset_user_list_data() { m_user_lists.clear(); }
    /// The member lists held in memory, as a node beside the saved state's (`state_handler::hold`).
    void hold_user_lists(state_node& held) const;

private:
    /// A member list's place: clan id, then chest number.
    using list_key = std::pair<std::string, std::string>;
    static list_key key_of(std::string_view neighborhood_id, std::string_view chest_number)
    {
        return {std::string(neighborhood_id), std::string(chest_number)};
    }
    static record_follows follow_chests();

    /// Without the chests and their records, which are held below.
    chests_data m_head;
    kept_map<std::string, chest_info> m_chests{std::string(record_name), unless_brought_anew{}, follow_chests()};
    kept_map<std::string, chest_data> m_records{std::string(record_name), unless_brought_anew{}, follow_chests()};
    kept_map<list_key, user_list_data> m_user_lists{std::string(record_name), unless_brought_anew{}, follow_chests()};
};

} // namespace city::chest_bank
