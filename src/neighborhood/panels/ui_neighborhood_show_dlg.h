#pragma once

#include "engine/ui/dialog.h"
#include "neighborhood/panels/neighborhood_panel_dialogs.h"

#include <memory>

namespace city::neighborhood {
class user_table_delegate;
struct ui_neighborhood_info_params;
} // namespace city::neighborhood

namespace city::neighborhood::panels {

/// One clan, as a rule another player's: the clan panel above its member table, without tabs.
class ui_neighborhood_show_dlg final : public dialog,
                                       public ui_neighborhood_show_params,
                                       public neighborhood_show_window {
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void notify_callback(const notification& event) override;
    void on_timer(millis tick) override;
    void handle_touch(const touch_event& touch) override;
    void show_clan_changed() override;
    bool is_lock_interface() const override { return m_neighborhood_lock; }

    void fit_title() const;
    void update_show_neighborhood(bool need_hold_just_sent_request = false, bool first_init_widget = false);
    /// Takes the clan's record as the cache now holds it; false once it is gone.
    bool follow_record();
    void update_user_table();
    void show_figures() const;
    /// The clan panel drawn from the record at hand.
    void show_panel(bool first_init_widget);
    void add_fake_modal_widget(const widget& popup) { m_fake_modal_widget = popup; }
    void reset_modal_widgets() { m_fake_modal_widget = {}; }
    void lock_interface(bool lock);

    std::shared_ptr<user_table_delegate> m_users_delegate;
    /// What the panel was last drawn with.
    std::shared_ptr<ui_neighborhood_info_params> m_panel_params;
    widget m_fake_modal_widget;
    bool m_neighborhood_lock = false;
};

} // namespace city::neighborhood::panels
