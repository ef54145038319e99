#pragma once

#include "clans_competitions/expedition/clans_expedition_members_page.h"
#include "clans_competitions/expedition/clans_expedition_rewards_page.h"
#include "engine/clans_competitions/clans_expedition.h"
#include "engine/ui/dialog.h"
#include "support/throttle.h"

#include <string_view>

namespace city::clans_competitions {

/// The clan expedition's window: the rewards tab and, for a member of a clan that takes part, the members tab.
class clans_expedition_dlg final : public dialog,
                                   public clans_expedition_dlg_params,
                                   public clans_expedition_page_host {
public:
    static constexpr std::string_view rewards_page_name = "rewards";
    static constexpr std::string_view members_page_name = "members";

    widget page_parent() const override { return view(); }
    window page_window() const override { return host(); }
    const hosted_module& page_owner() const override { return *this; }

private:
    dialog_init_arg get_dialog_init_arg() override;
    void on_init_dialog() override;
    void create_page(std::string_view page_name, const widget& page_container) override;
    void on_post_init_dialog() override;
    void notify_callback(const notification& event) override;
    void on_timer(millis tick) override;

    void init_pages();
    void init_tabs();
    void update_rewards_page();
    void update_tabs();
    void on_info_button_action() const;

    clans_expedition_rewards_page m_rewards{*this};
    clans_expedition_members_page m_members{*this};
    widget m_rewards_page;
    widget m_members_page;
    bool m_members_page_hidden = false;
    /// A pass every 300 ms; after a pause the passes catch up.
    tick_counter m_timer{300};
};

} // namespace city::clans_competitions
