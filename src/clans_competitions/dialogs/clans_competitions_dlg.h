#pragma once

#include "clans_competitions/dialogs/clans_competitions_page.h"
#include "engine/ui/dialog.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace city::chest_bank {
class chest_bank_cell;
struct chest_bank_cell_params;
} // namespace city::chest_bank

namespace city::clans_competitions {

/// The tabs of the clan competitions window, in the order in which their pages are built, ticked, told and ended.
enum class competitions_tab { league = 1, global_top = 2, season_top = 3, season_rewards = 4 };

/// The page modules, which are also the names of the layouts that the pages build.
constexpr std::string_view league_page_name = "ui_clans_competitions_page_main";
constexpr std::string_view common_top_page_name = "ui_clans_competitions_page_common_top";
constexpr std::string_view season_top_page_name = "ui_clans_competitions_page_season_top";
constexpr std::string_view seasons_rewards_page_name = "ui_clans_competitions_page_seasons_rewards";

/// The weekly competition of the own clan in its league group, the world top, the season top and the season rewards,
/// one tab each, with the chest bank's strip below the tables and the FAQ behind the info button.
class clans_competitions_dlg final : public dialog {
public:
    clans_competitions_dlg();
    ~clans_competitions_dlg() override;

    /// Step 3 of opening, and the action of each tab button.
    void select_tab(competitions_tab id);
    std::optional<competitions_tab> active_tab() const { return m_active; }
    clans_competitions_page* page(competitions_tab id) const;
    /// The competitions changed after a take-back, a run again or a change from outside: every page follows them, on
    /// whichever tab the player stands.
    void show_competitions_changed() const;
    /// The clan chest changed, by its news or after a take-back, a run again or a change from outside: the chest's
    /// strip shows it, and every page makes room for the strip or takes it back.
    void show_chest_bank_changed();

private:
    struct tab {
        competitions_tab id;
        std::string_view resource_name;
        std::string_view tag;
        std::unique_ptr<clans_competitions_page> page;
        widget content;
        widget pressed_image;
        widget not_pressed_image;
    };

    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void notify_callback(const notification& event) override;
    void on_timer(millis tick) override;
    void end_dialog() override;

    void init_tabs();
    tab& tab_of(competitions_tab id);
    /// The strip hides on the season rewards' tab.
    chest_bank::chest_bank_cell_params chest_cell_params() const;

    std::vector<tab> m_tabs;
    std::optional<competitions_tab> m_active;
    std::unique_ptr<chest_bank::chest_bank_cell> m_chest_bank_cell;
    chest_bank::chest_bank_manager* m_chest_bank_manager = nullptr;
    bool m_ended = false;
};

} // namespace city::clans_competitions
