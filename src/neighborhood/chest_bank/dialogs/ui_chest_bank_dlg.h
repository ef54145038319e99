#pragma once

#include "engine/ui/dialog.h"
#include "neighborhood/chest_bank/dialogs/chest_bank_page.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace city::chest_bank {

/// The chest bank window: the reward levels of the current chest, and the members with their points. Opened from the
/// chest bank cell; it closes at once when the player leaves the clan.
class ui_chest_bank_dlg final : public dialog {
public:
    struct tab {
        int index = 0; ///< As the buttons are tagged: from 1.
        std::string tag;
        std::string resource_name;
        std::unique_ptr<chest_bank_page> page_script;
        widget content;
    };

    ui_chest_bank_dlg();
    ~ui_chest_bank_dlg() override;

    const std::vector<tab>& get_tabs() const { return m_tabs; }
    const tab* active_tab() const { return m_active_tab; }
    /// The chest's record has changed: the tabs, the reward levels and the members redraw from the records as they
    /// stand; the server's member list waits for the next state change, unless one came while an unanswered command
    /// had the chest stopped and the chest runs again now: the members' tab then asks for it as that change would have.
    void show_chest_changed();

private:
    /// The parts of a tab button that are switched.
    struct tab_button {
        widget button;
        widget pressed_image;
        widget not_pressed_image;
        widget title_label;
    };

    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void notify_callback(const notification& event) override;
    void on_timer(millis tick) override;
    void end_dialog() override;

    void init_tabs();
    void on_tab_action(tab& selected);
    /// The first button's parts as wide as it is alone, or as wide as it is beside the second.
    void set_first_tab_width(bool single);
    /// The members' tab is hidden while the chest has not started and shown while it runs; a finished chest leaves
    /// the tabs as they are. True while it runs.
    bool follow_chest_in_tabs();
    /// The members' tab shown or hidden, the first button's parts as wide as that leaves it.
    void show_members_tab(bool shown);
    /// A state change asks the members' tab for the server's list while the chest runs.
    void ask_members_list();

    std::vector<tab> m_tabs;
    std::map<int, tab_button> m_buttons;
    tab* m_active_tab = nullptr;
    /// A state change found the chest stopped while commands were unanswered: should their refusal bring the chest
    /// back running, the members' list is asked for then.
    bool m_state_change_met_stopped = false;
    /// The chest's going hid the members' tab: should a refusal bring the chest back, started, the tab is shown
    /// again as it stood, also for a chest that is over by then. A state change met with no command unanswered
    /// forgets it.
    bool m_members_tab_hidden_unanswered = false;
};

} // namespace city::chest_bank
