#pragma once

#include "competitions/competition_data.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <set>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

/// Each parser picks its own competitions from an attribute's array and makes a new record of them.
namespace city::competitions {

/// These give a record even when none of the competitions is theirs.
competition_slot parse_military_competitions(json_view standings);
competition_slot parse_railway_competitions(json_view standings);
competition_slot parse_factories_competitions(json_view standings);

/// These give none then. The new record takes over the top of `previous` when the player's rivals are the same.
competition_slot parse_group_competitions(json_view standings, const competition_slot& previous);
competition_slot parse_neighborhood_competitions(json_view standings, const competition_slot& previous);

competition_entry read_competition_entry(json_view standing);
/// Makes the competition that ends last the slot's current one.
void sort_competition_data(competition_data& record);

bool has_event_type(const vorn_quest& quest, std::string_view event_type);

/// An update of the slots' entries in place, standing after standing, that costs each standing the log of the entries:
/// where its competition stands and the order of the end times are kept beside the slots, and the slots are sorted
/// once, when it is done.
class slot_renewal {
public:
    /// The slots in the order in which they are asked for a competition.
    explicit slot_renewal(std::initializer_list<competition_slot> slots);
    slot_renewal(const slot_renewal&) = delete;
    slot_renewal& operator=(const slot_renewal&) = delete;
    /// Sorts the slots that were renewed.
    ~slot_renewal();

    /// The first of the slots that holds the competition; null when none does.
    competition_slot slot_of(std::int64_t competition_id) const;
    /// Puts the entry in place of every entry of its competition in that slot and chooses the slot's owner again.
    void renew(const competition_entry& renewed);

private:
    /// An entry by its end time, latest first, and among equal times by its place in the slot.
    struct later_first {
        bool operator()(
            const std::pair<std::int64_t, std::size_t>& a, const std::pair<std::int64_t, std::size_t>& b) const
        {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        }
    };
    struct slot_order {
        competition_slot record;
        std::set<std::pair<std::int64_t, std::size_t>, later_first> by_end;
        bool renewed = false;
    };
    struct placed {
        slot_order* slot = nullptr;
        std::vector<std::size_t> positions;
    };

    std::vector<slot_order> m_slots;
    std::unordered_map<std::int64_t, placed> m_competitions;
};

} // namespace city::competitions
