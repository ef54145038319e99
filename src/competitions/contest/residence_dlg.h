#pragma once

#include "competitions/event_pages/event_page.h"
#include "competitions/manager/competition_actions.h"
#include "engine/ui/dialog.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace city::competitions::contest {

struct residence_dlg_params {
    std::optional<object_id> residence_object;
    std::optional<std::string> openging_tab_name; ///< "rewards", or the orders otherwise.
};

/// The residence's window: its orders and its rank rewards, each a tab, under the residence's stage progress and the
/// badge of a running point multiplier. It closes when the contest stops or the residence leaves work.
class factories_competition_residence_dlg final : public dialog, public residence_dlg_params {
private:
    enum tab_index { orders_tab = 0, rewards_tab = 1 };

    dialog_init_arg get_dialog_init_arg() override;
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void create_page(std::string_view page_name, const widget& page_container) override;
    void on_timer(millis tick) override;
    void end_dialog() override;

    void on_orders_done();
    void update_rewards_tab_counter();
    void update_action_badge();

    vorn_quest_id m_contest_id = 0;
    std::unique_ptr<event_page> m_orders_page;
    std::unique_ptr<event_page> m_rewards_page;
    competition_actions::action_ptr m_last_action;
    std::optional<millis> m_next_check;
};

} // namespace city::competitions::contest
