#pragma once

#include "competitions/event_pages/event_page.h"
#include "engine/ui/dialog.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace city::competitions::contest {

struct contest_dlg_params {
    std::optional<vorn_quest_id> competition_event_id;
    std::optional<std::string> page; ///< "buildings" opens the shop; anything else the top.
};

/// The main window of a running contest: its top and its shop of contest buildings, each a page, with the contest's
/// countdown and an info button. While the contest runs and its main building is not on the field, it hands the
/// player to the promo window instead. The shop goes once the contest's time is up.
class factories_competition_dlg final : public dialog, public contest_dlg_params {
private:
    enum tab_index { top_tab = 0, buildings_tab = 1 };

    dialog_init_arg get_dialog_init_arg() override;
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void create_page(std::string_view page_name, const widget& page_container) override;
    void on_timer(millis tick) override;
    void notify_callback(const notification& event) override;
    void end_dialog() override;

    bool open_promo_instead();
    void load_pages();
    void add_tabs();
    void hide_buildings_tab();
    void update_timer();
    void show_info();
    std::int64_t remaining_time() const;

    const vorn_quest* m_competition_quest = nullptr;
    std::unique_ptr<event_page> m_top_page;
    std::unique_ptr<event_page> m_buildings_page;
    bool m_is_buildings_hidden = false;
    std::optional<millis> m_next_refresh;
};

} // namespace city::competitions::contest
