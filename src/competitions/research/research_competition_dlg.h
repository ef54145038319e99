/*
 * Declares the competition window, which is at once a dialog, the holder of its opening parameters
 * and the host its two pages talk to. The pages reach time left, manager, hint and guarded
 * callbacks through the research_page_host overrides, so they need no knowledge of this class.
 */
#pragma once

#include "competitions/research/research_page_host.h"
#include "engine/research/research_competition_windows.h"
#include "engine/ui/dialog.h"
#include "support/throttle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace city {
struct vorn_quest;
}

namespace city::competitions::research {

class research_competition_page;
class research_missions_page;

/// The window of a research competition: the competition tab (top, rewards, boosters) and, while the competition
/// runs, the tab of its additional missions, with the countdown, the clover of luck and the information button.
class research_competition_dlg final : public dialog,
                                       public research_competition_dlg_params,
                                       public research_page_host {
public:
    research_competition_dlg();
    ~research_competition_dlg() override;

private:
    // The values serve as indexes into the table of tabs and as positions of the tabs in the
    // dialog, so they must stay 0 and 1 in this order.
    enum tab_index { competition_tab = 0, mission_tab = 1 };

    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void create_page(std::string_view page_name, const widget& page_container) override;
    void on_timer(millis tick) override;
    void notify_callback(const notification& event) override;

    // The pages' host.
    window dialog() const override { return host(); }
    std::int64_t get_competition_remaining_time() const override;
    additional_missions_manager* get_add_mission_manager() override;
    void set_visible_mission_hint(bool visible) override;
    std::string focus_object_quest_id() const override
    {
        return research_competition_dlg_params::focus_object_quest_id.value_or("");
    }
    callback guarded(callback fn) const override { return guard(std::move(fn)); }

    std::string get_competition_booster_item() const;
    void place_tabs() const;
    void refresh_countdown() const;
    void enter_finished_state_if_due();
    void refresh_clover_button();
    void on_clover_button();
    void show_info() const;

    // Stays 0 until on_init_dialog has found the competition's quest.
    vorn_quest_id m_quest_id = 0;
    // Not owned; looked up on first use by get_add_mission_manager.
    additional_missions_manager* m_manager = nullptr;
    std::unique_ptr<research_competition_page> m_competition_page;
    std::unique_ptr<research_missions_page> m_missions_page;
    // Once set, neither flag is cleared again, so each change of the finished state is applied a
    // single time.
    bool m_is_mission_tab_hidden = false;
    bool m_is_competition_tab_widened = false;
    // Paces the countdown in on_timer, not the competition page.
    tick_counter m_refreshes{300};
};

} // namespace city::competitions::research
