#pragma once

#include "core/baff_info_dlg.h"
#include "engine/collections/buff_receivers.h"

#include <functional>
#include <string>
#include <string_view>

namespace city {

struct object_info;

/// What the ring road's collection adds to a hub: its share of the tolls ("percent") or its room for coins ("limit"),
/// from the hub itself, from each of the collection's three buildings, and in all.
class city_beltway_bubble_collections_buff_info final : public baff_info_dlg, public collection_buff_info_params {
public:
    city_beltway_bubble_collections_buff_info();

private:
    void on_init_dialog() override;

    void fill_content_as_percent(const game_object& hub) const;
    void fill_content_as_limit(const game_object& hub) const;
    /// The three buildings' rows; each value goes into the total as its row is filled.
    double fill_building_rows(std::string_view kind, const std::function<std::string(double)>& text) const;
    void fill_row(const widget& row, std::string_view name, std::string_view kind, std::string_view value) const;
    void correct_limit_icon(const widget& row) const;
};

} // namespace city
