#pragma once

#include "engine/ui/widget.h"
#include "support/types.h"

namespace city {

class hosted_module;
struct object_info;
struct unique_collection_info;

/// The unique materials of a collection with what the storage holds of each; one in stock can be sold a unit at a
/// time, or handed to a building that needs it.
class collection_materials_page {
public:
    /// `owner` is the window, whose end silences the answers of its commands.
    collection_materials_page(const unique_collection_info& collection, const hosted_module& owner);

    widget init_materials_page(const widget& dialog, std::string_view tag);

    /// Whether the page of a collection offers the material for sale: it is one of the collection's, in stock.
    static bool lists_for_sale(const object_info& material);

    /// Draws the cells again when the storage has moved from what they count: a hand-over, a refusal, a command run
    /// again or an outside change. A cell whose sale is unanswered waits for its answer, which draws the board.
    void follow_storage() const;

private:
    widget create_cell(const widget& list, int index, const rectangle& rect) const;
    void fill_cell(const widget& cell, std::size_t index, const object_info& material) const;
    void sell_barn_item(std::size_t index, const object_info& material) const;
    void set_apply_button(const widget& button, const object_info& material) const;
    void on_sale_answered(std::size_t index, bool is_sold) const;
    widget sell_button(std::size_t index) const;
    void update_board() const;

    const hosted_module& m_owner;
    widget m_spinboard;
    std::vector<std::string> m_materials;  ///< In the order of the cells.
    mutable std::vector<amount> m_drawn;   ///< The count that each cell shows.
    mutable std::vector<int> m_unanswered; ///< Each cell's sales that the server has not answered.
};

} // namespace city
