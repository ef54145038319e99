#pragma once

#include "engine/ui/widget.h"
#include "support/types.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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

    /// Draws the cells again when what they show has moved: the count in the storage, whether a building needs the
    /// material, whether the sale's rules would take one unit of it. A hand-over, an answer, a refusal, a command run
    /// again or an outside change moves them. A cell whose own sale is unanswered waits for its answer, which draws
    /// the board.
    void follow_storage() const;

private:
    /// What a cell shows of its material.
    struct shown_cell {
        amount stored = 0;
        bool is_needed = false;  ///< A building on the field lacks it: the hand-over is offered.
        bool is_offered = false; ///< The sale's rules would take a unit of it: the sell button offers it.
        bool operator==(const shown_cell&) const = default;
    };
    /// Each cell's, in their order; the sale's rules are asked once for each material.
    std::vector<shown_cell> shown_now() const;

    widget create_cell(const widget& list, int index, const rectangle& rect) const;
    void fill_cell(const widget& cell, std::size_t index, const object_info& material) const;
    void sell_barn_item(std::size_t index, const object_info& material) const;
    void set_apply_button(const widget& button, const object_info& material, bool is_needed) const;
    void on_sale_answered(std::size_t index, bool is_sold) const;
    widget sell_button(std::size_t index) const;
    void update_board() const;
    /// Draws the board again where a cell that waits for no answer of its own shows otherwise than `now`.
    bool follow(std::vector<shown_cell> now) const;
    void draw(std::vector<shown_cell> shown) const;

    const hosted_module& m_owner;
    widget m_spinboard;
    std::vector<std::string> m_materials;    ///< In the order of the cells.
    mutable std::vector<shown_cell> m_drawn; ///< What each cell shows.
    mutable std::vector<int> m_unanswered;   ///< Each cell's sales that the server has not answered.
};

} // namespace city
