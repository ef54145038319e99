#pragma once

#include "core/common_upgrade_panel.h"

#include <optional>
#include <string_view>
#include <vector>

namespace city::industry {

/// A quarry's upgrade page: per stage the hourly limits of the equipment that the stage serves, or else the quarry's
/// own limits, as a column of boxes.
class city_quarry_upgrade final : public common_upgrade_panel {
public:
    city_quarry_upgrade()
        : common_upgrade_panel({.layout = "city_quarry_upgrade",
              .shows_loading_indicator = false,
              .has_caption = false,
              .has_arrow_label = true})
    {
    }

private:
    void fill_half(const object_info& stage, std::string_view suffix, std::optional<int> stage_number) override;
    void fill_next_stage(const object_info&) override {}

    void make_resource_boxes(const object_info& stage, std::string_view suffix) const;
    void make_equipment_boxes(const std::vector<std::string_view>& kinds, std::string_view suffix) const;
    void make_own_limit_boxes(const object_info& stage, std::string_view suffix) const;
    void place_box(std::string_view layout, std::string_view suffix, int number, std::string_view label,
        std::string_view image) const;
};

/// A piece of mining equipment's upgrade page: the hourly productivity limit of each stage, and the experience, power
/// and water of the next one.
class city_equipment_upgrade final : public common_upgrade_panel {
public:
    city_equipment_upgrade()
        : common_upgrade_panel({.layout = "city_equipment_upgrade",
              .halves = upgrade_halves::stage_plates,
              .shows_loading_indicator = false,
              .has_consume_plate = true,
              .has_caption = false,
              .has_arrow_label = true})
    {
    }

private:
    void fill_stage_productivity(const widget& productivity, const object_info& stage) override;
    void fill_next_stage(const object_info& next) override;
};

} // namespace city::industry
