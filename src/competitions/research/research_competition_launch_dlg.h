#pragma once

#include "engine/research/research_competition_windows.h"
#include "engine/ui/dialog.h"
#include "support/throttle.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace city {
struct chain_config;
struct object_info;
class vorn_scriptable_command;
} // namespace city

namespace city::competitions::research {

class additional_missions_manager;

/// A budget of the launched model as its bookmark shows it.
struct launch_budget {
    enum class currency { free, coins, premium };

    currency kind = currency::free;
    amount price = 0;
    amount points = 0;
    /// The tarvbucks that the price names, also where the bookmark shows the coins.
    amount gold = 0;
};

/// A launch of the pad's ready rocket with one of four budgets: each bookmark shows the points and the price, the
/// additional missions show their chances with the chosen budget, and the launch goes to the additional missions.
class research_competition_launch_dlg final : public dialog, public research_competition_launch_dlg_params {
public:
    static constexpr int standard_mission_cells = 3;
    static constexpr int additional_mission_cells = 6;
    static constexpr int bookmarks = 4;

    /// In per cent: the chance that a launch with that budget flies that mission, rounded up unless the rounding
    /// would add more than 0.99.
    static double shown_chance(double budget_probability, double mission_probability);

private:
    struct mission_entry {
        double probability = 0;
        std::string icon_name;
        std::string mission_name;
        std::optional<std::pair<std::string, amount>> reward;
    };

    void on_init_dialog() override;
    void on_timer(millis tick) override;

    const chain_config* mechanics_config() const;
    const object_info* machine_info() const;
    void fill_standard_missions() const;
    const std::vector<launch_budget>* get_budgets();
    void update_mission_info_table();
    void update_additional_panel(int bookmark, bool refresh);
    void choose_bookmark(int bookmark);
    /// Brings the bookmark's tab and panel forward; nothing changes for the bookmark already active.
    void show_bookmark_tabs(int bookmark);
    void fill_bookmark_panel();
    void set_launch_label(int bookmark);
    void fill_reward_panel() const;
    void toggle_hint(int cell);
    void fill_hint(int cell);
    void hide_hint() const;
    void show_clover_state() const;
    void on_clover();
    void on_launch();
    /// The pad's contract ready to launch now; "" for none.
    std::string ready_contract() const;
    /// The launch that the active bookmark sends.
    vorn_scriptable_command launch_command() const;
    void launch();

    additional_missions_manager* m_manager = nullptr;
    bool m_has_utilities = false;
    std::string m_ready_contract;
    int m_active_bookmark = 0;
    int m_active_hint = 0;
    std::vector<mission_entry> m_missions;
    std::vector<std::vector<double>> m_chances;
    std::optional<std::vector<launch_budget>> m_budgets;
    vorn_quest_id m_competition_quest = 0;
    window m_warning_dialog;
    widget m_hint;
    tick_counter m_checks{300};
};

} // namespace city::competitions::research
