#pragma once

#include "clans_competitions/dialogs/clans_competitions_page.h"
#include "engine/ui/dialog.h"
#include "neighborhood/services/clan_competitions_service.h"
#include "support/throttle.h"

#include <memory>
#include <string_view>
#include <vector>

namespace city::clans_competitions {

/// The world top on its own, opened from a clan's window: one tab with the world-top page, centred on that clan.
class clans_competitions_common_top_dlg final : public dialog,
                                                public neighborhood::ui_clans_competitions_common_top_params {
public:
    static constexpr std::string_view page_name = "global_top";

    clans_competitions_common_top_dlg();
    ~clans_competitions_common_top_dlg() override;

    const std::vector<std::unique_ptr<clans_competitions_page>>& pages() const { return m_pages; }

private:
    dialog_init_arg get_dialog_init_arg() override;
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void create_page(std::string_view page_name, const widget& page_container) override;
    void notify_callback(const notification& event) override;
    void on_timer(millis tick) override;
    void end_dialog() override;

    void on_info_button_action() const;

    std::vector<std::unique_ptr<clans_competitions_page>> m_pages;
    /// A pass every 300 ms; after a pause the passes catch up.
    tick_counter m_timer{300};
    bool m_ended = false;
};

} // namespace city::clans_competitions
