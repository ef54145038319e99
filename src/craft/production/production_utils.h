#pragma once

#include "engine/model/object_factory.h"
#include "engine/ui/widget.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// What the production dialog and its bubbles share.
namespace city::craft {

/// Where a type stands in its build line.
struct build_stage {
    explicit build_stage(const object_info& type);

    int number = 1; ///< From 1; a type that its line does not list counts as the first.
    int stage_count = 0;
    const object_info* next = nullptr;
};

constexpr std::string_view active_star_texture = "craft_star_upgrade_active";

/// Every stage but the first has a star. These are those up to `last_stage`, as far as the layout has them.
std::vector<widget> upgrade_stars(const widget& parent, int last_stage);

/// The device's texture of what the contract makes; empty when it makes nothing.
std::string get_produce_material_image_medium(const object_info& contract);
std::string get_produce_material_image_small(const object_info& contract);

/// What the first "gold" item of the rolls takes.
std::optional<amount> find_gold_price(const drop_rolls& rolls);
/// The caption of a button that spends tarvbucks.
std::string gold_price_text(amount price);

/// How much wider than in its layout a row of contract cells has to be.
double extra_row_width(const widget& row, int cell_count);

void hide_children(const widget& parent, std::initializer_list<std::string_view> tags);
void show_children(const widget& parent, std::initializer_list<std::string_view> tags);

} // namespace city::craft
