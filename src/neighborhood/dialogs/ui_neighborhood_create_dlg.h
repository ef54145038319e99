#pragma once

#include "engine/ui/dialog.h"
#include "neighborhood/dialogs/country_list.h"
#include "neighborhood/dialogs/level_stepper.h"
#include "neighborhood/panels/neighborhood_panel_dialogs.h"
#include "neighborhood/records/neighborhood_dialogs.h"

#include <optional>

namespace city::neighborhood::dialogs {

/// Founds a clan, or changes the player's own: name, description, access type, country, minimum level and emblem.
/// It does no clan work itself: it builds a record from the form and hands it to the manager.
class ui_neighborhood_create_dlg final : public dialog,
                                         public ui_neighborhood_create_params,
                                         public neighborhood_create_window {
public:
    void close_dialog() override { close(); }
    /// After a take-back, a run again or a change from outside: the fields that still show the clan as the form took
    /// it show the clan as it stands; what the player changed stays.
    void follow_clan() override;
    bool is_edit_mode() const { return m_edit_mode; }
    bool is_locked() const { return m_lock; }
    int neighborhood_type() const { return m_access_type; }
    const emblem_info& emblem() const { return m_emblem; }
    /// The record that a press would hand over; none while the name field is empty.
    std::optional<neighborhood_info> build_record() const;

    void set_neighborhood_type(int type);
    void on_change_type(const neighborhood_type_entry* entry);

private:
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void on_timer(millis tick) override;
    void handle_touch(const touch_event& touch) override;
    void notify_callback(const notification& event) override;
    void end_dialog() override;

    void prepare_form();
    void fill_create_form();
    void fill_edit_form();
    void choose_start_emblem();
    void redraw_emblem() const;
    void update_unique_alert() const;
    bool is_name_valid() const;
    void update_buttons() const;

    void on_edit_type_button_pressed();
    void open_emblem_editor();
    void on_create_button_action();
    void on_create_button_unactive_action() const;
    void on_save_button_action();
    void on_command_failed();
    void lock_interface(bool lock);

    neighborhood_manager* m_manager = nullptr;
    bool m_edit_mode = false;
    bool m_lock = false;
    neighborhood_info m_record; ///< The own clan's copy in edit mode; without an id otherwise.
    int m_access_type = public_;
    emblem_info m_emblem;
    country_list m_countries;
    std::optional<level_stepper> m_min_level;
    widget m_type_bubble;
};

} // namespace city::neighborhood::dialogs
