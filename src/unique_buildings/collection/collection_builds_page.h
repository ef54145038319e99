#pragma once

#include "engine/ui/widget.h"

#include <string>
#include <utility>
#include <vector>

namespace city {

struct object_info;
struct unique_collection_info;
class game_object;

/// The buildings of a collection: each chain a board of up to three, each building with its state, its buff and a
/// button to build it, upgrade it or go to it.
class collection_builds_page {
public:
    explicit collection_builds_page(const unique_collection_info& collection) : m_collection(collection) {}

    /// Built over the whole of `dialog`.
    widget init_builds_page(const widget& dialog);

    /// Fills the boards again when a building's stage or state has moved from what they show: a refusal, a command
    /// run again or an outside change.
    void follow_field();

private:
    using chain = std::vector<const object_info*>;
    struct shown_board {
        widget place;
        int index = 0;
        chain buildings;
        widget board;
    };
    /// What the boards show of each building of the collection: the type of its object on the field, if any, and
    /// whether its requirements are met.
    using field_picture = std::vector<std::pair<std::string, bool>>;

    field_picture take_picture() const;

    std::vector<chain> find_chains() const;
    widget fill_board(const widget& place, int index, const chain& buildings) const;
    void fill_cell(const widget& board, int number, const object_info& building) const;
    void fill_built_cell(
        const widget& cell, const game_object& object, const std::vector<const object_info*>& line) const;
    void fill_buyable_cell(const widget& cell, const object_info& building) const;
    void fill_income(const widget& cell, const object_info& stage) const;

    const unique_collection_info& m_collection;
    widget m_page;
    std::vector<shown_board> m_boards;
    field_picture m_drawn;
};

} // namespace city
