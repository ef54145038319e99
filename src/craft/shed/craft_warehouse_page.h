#pragma once

#include "engine/scene/page.h"

#include <string>
#include <string_view>
#include <vector>

namespace city {
struct object_info;
}

namespace city::craft {

/// What the shed holds, in columns of two: first the materials, then the products. Any of it can be sold.
class craft_warehouse_page final : public page {
public:
    /// The page's name in the shed's window.
    static constexpr std::string_view code = "craft_warehouse";

    /// As if the player had asked for it on the field.
    static void open(game_object& shed);
    /// Whether the shed's page lists the item, and so offers it for sale.
    static bool lists_for_sale(const object_info& item);

private:
    struct stored_item {
        std::string name;
        amount quantity = 0;

        bool operator==(const stored_item&) const = default;
    };
    /// Those of the types that the storage holds, with their counts.
    static std::vector<stored_item> stored_of(const std::vector<std::string>& type_names);

    /// One strip of columns.
    struct section {
        std::string_view name;
        std::vector<stored_item> items;

        int column_count() const;
        void list_stored(const std::vector<std::string>& type_names);
    };

    void on_init_page() override;

    void update_content();
    /// After a change of the game's state, such as a refusal that gave back what a sale or a contract took: lists the
    /// storage again when it no longer holds what is listed.
    void follow_storage();
    widget create_cell(const widget& list, int index, const rectangle& rect) const;
    static void fill_place(const widget& place, const stored_item* item, double edge_shift);

    section m_materials{"materials"};
    section m_products{"products"};
};

} // namespace city::craft
