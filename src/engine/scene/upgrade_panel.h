#pragma once

#include "engine/scene/building_window_module.h"

#include <optional>
#include <string>
#include <string_view>

namespace city {

struct object_info;

/// The upper half of a building window's upgrade page: this stage beside the next. The window calls the four entry
/// points in the order below, and `set_progress` again with each material. Derive from core/common_upgrade_panel.h.
class upgrade_panel : public building_window_module {
public:
    static constexpr std::string_view kind = "upgrade_panel";

    virtual void build_from_resource() = 0;
    virtual void set_caption_tab(std::string_view /*caption*/) {}
    virtual void load_resource() = 0;
    /// Units of material applied, and needed in all.
    virtual void set_progress(amount count, amount total_count) = 0;

    /// A scriptable widget that the window shows in place of its balance.
    virtual std::optional<std::string> get_balance_widget_script_name() { return {}; }
    virtual std::optional<std::string> get_apply_button_text() { return {}; }
    /// The player tapped "apply all" with nothing in the storage to apply.
    virtual void on_apply_all_material_disabled() {}

    /// Set before the first call. The window shows a panel only for a stage that has a next one.
    const object_info* curr_object_info = nullptr;
    std::optional<int> object_stage_current_number;
    std::optional<int> object_stage_next_number;
};

/// What a panel names in place of the window's balance. The window gives it the place that it stands in (`parent`)
/// and calls `layout_controls` and then `update`; `update` runs again whenever the field changes.
class balance_widget_module : public building_window_module {
public:
    static constexpr std::string_view kind = "balance_widget";

    virtual void layout_controls() = 0;
    virtual void update() = 0;

    widget parent;
};

/// Lays out one material cell of the upgrade page, after the window has built and filled it. The cell is `view()`.
class upgrade_cell_module : public building_window_module {
public:
    static constexpr std::string_view kind = "upgrade_cell";

    virtual void upgrade_cell() = 0;
};

} // namespace city
