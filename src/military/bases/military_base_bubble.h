#pragma once

#include "engine/scene/bubble.h"

#include <string_view>

namespace city {
class military_base;
}

namespace city::military {

/// The page of a base's window that lists its equipment.
constexpr std::string_view military_base_warehouse = "military_base_warehouse";

/// Over a military base: how full it is, and the ways to its warehouse, its bonus and its upgrade.
class military_base_bubble final : public bubble {
    void set_content() override;

    void fill_progress(const military_base& base) const;
    void fill_bonus(const widget& bonus) const;
    callback opens_page(std::string_view page_name) const;
};

} // namespace city::military
