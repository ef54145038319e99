#pragma once

#include "engine/ui/widget.h"
#include "neighborhood/core/neighborhood_cache.h"

#include <string>
#include <string_view>

namespace city::neighborhood::dialogs {

class ui_neighborhood;

/// The search page of the main clan window: clans found by name and by the filter's values, in a table from which a
/// found clan opens in a second window, where the player joins it.
class neighborhood_search_page {
public:
    static constexpr std::string_view content_resource = "ui_neighborhood_tab_content_search";

    explicit neighborhood_search_page(ui_neighborhood& owner) : m_owner(owner) {}

    /// The defaults of the clans configuration.
    void set_default_params();
    void init_search_tab();
    void search_neighborhood(bool skip_cache);
    /// Refills the result table with a search's clans and scrolls it to the top.
    void update_neighborhood_table();
    /// Active exactly while the device has a connection.
    void update_search_button();
    /// Draws the clans found again as their records stand, and the player's level against the level each asks, where
    /// the player has scrolled the table: a record that changes, is taken back or lands again moves no list.
    void follow_records();
    void filter_neighborhood();
    void on_search_in_filter_dialog_pressed(const search_params& params) { m_search_params = params; }

    const search_params& params() const { return m_search_params; }
    void clear() { m_search_params = {}; }

private:
    widget content() const;
    void fill_cell(int index, const widget& cell);
    void open_found_neighborhood(const std::string& neighborhood_id);
    void on_search_success();
    void on_search_error();

    ui_neighborhood& m_owner;
    search_params m_search_params;
};

} // namespace city::neighborhood::dialogs
