#pragma once

#include "engine/ui/window.h"
#include "neighborhood/core/neighborhood_cache.h"
#include "neighborhood/core/neighborhood_relation.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace city {
class engine;
}

namespace city::neighborhood {

class neighborhood_manager;
class user_table_delegate;

/// What the panel's buttons are drawn from: the player's relation to the clan shown, which the join commands check
/// too, with his rights in his own clan and the panel's own mark of a request just sent.
struct ui_neighborhood_relation : neighborhood_relation {
    bool request_just_sent = false;
    bool can_invite = false;
    bool can_edit = false;
    bool version_2 = false;

    bool operator==(const ui_neighborhood_relation&) const = default;
};

/// What a host hands the clan panel for one refresh. The panel writes back `init_widget`, `edit_mode`,
/// `buttons_array`, `circular_check_widget` and `shown_relation`; every member but the clan may be left out.
struct ui_neighborhood_info_params {
    shared_neighborhood active_neighborhood;
    bool init_widget = false; ///< Build the panel's layout anew.
    bool init_emblem = false; ///< Build the emblem, else only refresh it.
    bool need_hold_just_sent_request = false;
    bool show_raiting_exp = false;                       ///< The clan's points in the running competition.
    std::shared_ptr<user_table_delegate> users_delegate; ///< Its role counts, in the first clan version.
    bool edit_mode = false;
    std::function<void(bool lock)> lock_interface;
    /// The panel always calls it without the mark.
    std::function<void(std::optional<bool> need_hold_just_sent_request)> m_update_callback;
    callback m_join_neighborhood_callback;
    callback m_leave_callback;
    bool is_leader = false; ///< Then `dialog` ends after a successful leave.
    window dialog;

    std::vector<widget> buttons_array;
    widget circular_check_widget;
    std::optional<ui_neighborhood_relation> shown_relation; ///< What the buttons show; none before they are drawn.
};

using shared_info_params = std::shared_ptr<ui_neighborhood_info_params>;

/// The clan information panel: one clan in a host's placeholder, with the actions that fit the player's relation
/// to it. One for the whole game, shared by its hosts (the main clan window and the window of another clan); it keeps
/// no clan between refreshes.
class ui_neighborhood_info {
public:
    static constexpr std::string_view name = "ui_neighborhood_info";

    /// Takes the manager; false, with an error, without one.
    bool init();
    void update_content(const widget& parent_widget, const shared_info_params& params);
    /// The mark of unique emblem items that the player has not seen yet.
    void update_unique_emblems_alert(const widget& parent_widget) const;

    void add_button(const widget& button, ui_neighborhood_info_params* params) const;
    void hide_join_button(std::optional<bool> hide, const ui_neighborhood_info_params* params) const;
    void hide_circular_check_widget(std::optional<bool> hide, const ui_neighborhood_info_params* params) const;

    // What the buttons do.
    void on_edit_neighborhood_button_pressed(const shared_info_params& params);
    void show_create_neighborhood_dlg(const shared_info_params& params);
    void on_leave_neighborhood_button_pressed(const shared_info_params& params);
    void leave_neighborhood(
        const shared_info_params& params, std::function<void(callback on_complete, callback on_error)> action);
    void on_join_neighborhood_button_pressed(const shared_info_params& params);
    void join_neighborhood(const shared_info_params& params);
    void on_neighborhood_join_request_button_pressed(const shared_info_params& params);
    void join_request_neighborhood(const shared_info_params& params);
    void on_neighborhood_commit_invite_button_pressed(const shared_info_params& params);
    void commit_invite_neighborhood(const shared_info_params& params);

    bool join_request_was_just_sent() const { return m_join_request_was_just_sent; }

    /// Whether the buttons drawn with these parameters still show what their presses would meet: a state, an
    /// answer, an invitation or the time may have changed the clan or the player's relation to it since. A host
    /// refreshes the panel when they do not; a press meanwhile asks it to, and does nothing else.
    bool shows_current(const ui_neighborhood_info_params& params) const;

private:
    using relation = ui_neighborhood_relation;

    relation read_relation(const neighborhood_info& clan) const;
    /// Runs the press while the buttons show what it meets, else has the host refresh them.
    callback as_shown(const shared_info_params& params, callback press) const;
    void fill_header(const widget& panel, const neighborhood_info& clan) const;
    void fill_clan_info(const widget& panel, const ui_neighborhood_info_params& params) const;
    void fill_action_row(const widget& panel, const shared_info_params& params, const relation& facts);
    void fill_notice(const widget& panel, ui_neighborhood_info_params& params, const relation& facts) const;
    void fill_members_info(const widget& panel, const ui_neighborhood_info_params& params) const;
    void fill_level_progress(const widget& panel, const neighborhood_info& clan) const;
    void fill_emblem(const widget& panel, const ui_neighborhood_info_params& params) const;

    neighborhood_manager* m_manager = nullptr;
    double m_buttons_shift = 0;
    bool m_join_request_was_just_sent = false;
};

/// The one panel of the game; null while the clan screens are not part of it.
ui_neighborhood_info* get_ui_neighborhood_info();

} // namespace city::neighborhood
