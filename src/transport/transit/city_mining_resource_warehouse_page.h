#pragma once

#include "engine/transport/transit.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace city {

/// A transit warehouse's resources, two to a column, with the way to the warehouse information; an empty warehouse
/// explains itself instead.
class city_mining_resource_warehouse_page final : public transit_warehouse_page {
public:
    static constexpr std::string_view name = "city_mining_resource_warehouse_page";

private:
    struct resource_entry {
        std::string name;
        amount quantity = 0;

        bool operator==(const resource_entry&) const = default;
    };

    void init_warehouse_page() override;
    std::vector<resource_entry> read_stock() const;
    /// The stock's cells, or the empty warehouse's explanation; again whenever the stock has changed under the page.
    void show_stock(std::vector<resource_entry> stock);
    widget create_column(const widget& board, int index, const rectangle& rect) const;
    void fill_slot(const widget& slot, const resource_entry& resource) const;
    void show_info_dlg() const;

    /// What an empty warehouse hides.
    static constexpr std::array<std::string_view, 3> listing_tags = {
        "resources_spinboard_top", "resources_spinboard_low", "send_button"};

    std::vector<resource_entry> m_resources;
    amount m_total = 0;
    std::string m_info_caption;
    std::array<bool, listing_tags.size()> m_listing_shown{};
};

} // namespace city
