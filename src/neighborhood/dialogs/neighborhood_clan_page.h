#pragma once

#include "engine/ui/widget.h"
#include "neighborhood/core/neighborhood_cache.h"

#include <memory>
#include <string_view>

namespace city::neighborhood {
class user_table_delegate;
struct ui_neighborhood_info_params;
} // namespace city::neighborhood

namespace city::neighborhood::dialogs {

class ui_neighborhood;

/// The clan page of the main clan window: the viewed clan's info panel and member table. It decides which clan is
/// viewed and what the first tab button does, and wires the panel's and the table's callbacks to the window's lock
/// and refreshes.
class neighborhood_clan_page {
public:
    static constexpr std::string_view content_resource = "ui_neighborhood_tab_content_edit";

    explicit neighborhood_clan_page(ui_neighborhood& owner) : m_owner(owner) {}

    /// The opener's clan, else the player's own, whose id is then kept.
    void update_viewed_neighborhood();
    /// With a viewed clan the first button opens this page, else the start page.
    void update_view_neighborhood_mode();
    void init_view_and_edit_users_tab();
    void update_view_and_edit_users_tab(bool restore_user_table_scroll_pos = false, bool first_init_widget = false);
    void update_uniq_emblem_item_alert();
    /// The member table's come-back request buttons show whether a request may go now.
    void follow_return_requests() const;
    /// The panel's buttons follow the clan and the player's relation to it: the page is drawn anew when they no
    /// longer show what a press would meet.
    void follow_panel();

    const shared_neighborhood& active_neighborhood() const { return m_active_neighborhood; }
    bool has_viewed_neighborhood() const { return m_active_neighborhood != nullptr; }
    void clear();

private:
    widget content() const;
    void on_change();
    void on_leave();

    ui_neighborhood& m_owner;
    shared_neighborhood m_active_neighborhood;
    std::shared_ptr<user_table_delegate> m_users_delegate;
    /// What the panel was last drawn with.
    std::shared_ptr<ui_neighborhood_info_params> m_panel_params;
};

} // namespace city::neighborhood::dialogs
