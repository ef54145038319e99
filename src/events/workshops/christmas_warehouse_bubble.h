#pragma once

#include "ui_common/warehouse_bubble.h"

#include <optional>
#include <string_view>

namespace city::new_year {

/// Over the seasonal warehouse: its name, how full it is with toys, and the ways to its page and its upgrade.
class christmas_warehouse_bubble final : public warehouse_bubble {
public:
    static constexpr std::string_view name = "christmas_warehouse_bubble";

    christmas_warehouse_bubble();

private:
    /// None without the seasonal manager.
    std::optional<storage_fill> read_fill(const game_object& warehouse) const override;
};

} // namespace city::new_year
