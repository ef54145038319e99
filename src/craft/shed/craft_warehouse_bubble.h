#pragma once

#include "ui_common/warehouse_bubble.h"

#include <optional>

namespace city::craft {

/// Over the shed: its name, how full it is, and the ways to its page and its upgrade.
class craft_warehouse_bubble final : public warehouse_bubble {
public:
    craft_warehouse_bubble();

private:
    std::optional<storage_fill> read_fill(const game_object& shed) const override;
};

} // namespace city::craft
