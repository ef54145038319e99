#pragma once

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
class chest_bank_cache {
public:
    const chests_data& get_chests_data() const { return m_data; }
    chest_map get_chests() const { return m_data.chests.value_or(chest_map{}); }
    chest_data_map get_data() const { return m_data.data.value_or(chest_data_map{}); }
    void set_chests(chest_map chests) { m_data.chests = std::move(chests); }
    void set_data(chest_data_map data) { m_data.data = std::move(data); }
    /// Sets or, with nothing, removes one chest or its record in place.
    void set_chest(std::string_view number, std::optional<chest_info> record);
    void set_data_record(std::string_view number, std::optional<chest_data> record);
    /// The record of a chest, made empty when there is none.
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
    /// Puts a list back as it was held; with nothing, it is no longer held.
    void put_back_user_list(
        std::string_view neighborhood_id, std::string_view chest_number, std::optional<user_list_data> list);

    void reset_data();
    void reset_user_list_data() { m_user_lists.clear(); }
    /// The member lists held in memory, as a node beside the saved state's (`state_handler::hold`).
    void hold_user_lists(state_node& held) const;

private:
    chests_data m_data;
    /// Clan id, then chest number.
    name_map<name_map<user_list_data>> m_user_lists;
};

} // namespace city::chest_bank
