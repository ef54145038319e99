#pragma once

#include "engine/ui/widget.h"

#include <string_view>

namespace city::neighborhood::dialogs {

class ui_neighborhood;

/// The ladder of clan levels side by side, with the viewed clan's progress running through the cells; only with the
/// second version of the clans.
class neighborhood_levels_page {
public:
    static constexpr std::string_view content_resource = "ui_neighborhood_tab_level";

    explicit neighborhood_levels_page(ui_neighborhood& owner) : m_owner(owner) {}

    void init_levels_tab();
    /// Refills the ladder and scrolls it to the clan's level; redrawn as the clan changes, it stays where the player
    /// has scrolled it.
    void update_neighborhood_level_spinboard(bool keeps_scroll = false);

private:
    widget spinboard() const;
    /// The viewed clan's experience; 0 without one.
    double clan_exp() const;
    void fill_cell(int index, const widget& cell) const;
    void scroll_levels_spinboard() const;
    void show_level_info(int index) const;

    ui_neighborhood& m_owner;
};

} // namespace city::neighborhood::dialogs
