#pragma once

#include "engine/ui/widget.h"

#include <memory>
#include <optional>
#include <string_view>

/// The chest bank's strip in a window of the clan competitions: the chest's state at a glance, its countdown and
/// progress, the take button, and the button that opens the chest bank window.
namespace city::chest_bank {

/// What a hosting window tells the cell on each state change: its shown tab, and the tab on which the cell hides.
struct chest_bank_cell_params {
    struct tab {
        std::optional<int> index;
    };
    struct tab_indexes {
        std::optional<int> season_rewards;
    };

    tab active_tab;
    tab_indexes tab_ids;
};

/// The cell as its host drives it. The host's layout holds a placeholder tagged `chest_bank_cell` (whose height its
/// pages make room for while `need_show_chest_bank` holds); each window makes a cell of its own.
class chest_bank_cell {
public:
    virtual ~chest_bank_cell() = default;

    /// Once, after the host has set up its tabs and shown its first one. Builds nothing without the placeholder.
    virtual void init(const widget& parent) = 0;
    /// On every chest bank state change, before the host's pages hear of it.
    virtual void update(const widget& parent, const std::optional<chest_bank_cell_params>& params = {}) = 0;
    /// On each of the host's ticks while the chest bank is active.
    virtual void on_timer(millis tick) = 0;
    virtual bool is_visible(const std::optional<chest_bank_cell_params>& params) const = 0;
};

/// The tag of the host's placeholder.
constexpr std::string_view chest_bank_cell_placeholder = "chest_bank_cell";

std::unique_ptr<chest_bank_cell> create_chest_bank_cell();

} // namespace city::chest_bank
