#pragma once

#include "engine/ui/widget.h"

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

private:
    using chain = std::vector<const object_info*>;

    std::vector<chain> find_chains() const;
    void fill_board(const widget& page, const widget& place, int index, const chain& buildings) const;
    void fill_cell(const widget& board, int number, const object_info& building) const;
    void fill_built_cell(
        const widget& cell, const game_object& object, const std::vector<const object_info*>& line) const;
    void fill_buyable_cell(const widget& cell, const object_info& building) const;
    void fill_income(const widget& cell, const object_info& stage) const;

    const unique_collection_info& m_collection;
};

} // namespace city
