#pragma once

#include "engine/ui/dialog.h"
#include "neighborhood/quests/generated_quest.h"
#include "neighborhood/records/neighborhood_records.h"

#include <array>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace city {
class list_widget;
}

namespace city::neighborhood {

class generated_quests_manager;
class neighborhood_manager;
class order_slots_manager;

/// The player's clan quests: the experience task and the material task, each with its goal, progress, reward and
/// countdown, and the ways to search, cancel, complete for tarvbucks or clear it; an empty row sends the player to the
/// order house of the clan room.
class ui_generated_quests_dlg final : public dialog {
public:
    void on_close_button_action() override { close(); }
    /// The quests changed after a take-back, a run again or a change from outside: the rows show them as they stand.
    void show_quests_changed() { update_dialog(); }

private:
    static constexpr int row_count = 2;

    /// One row of the table, by its 1-based number.
    struct row_kind {
        std::string_view quest_type;
        std::string_view empty_key;
        std::string_view focus_object;
    };

    /// Which parts of a row show. Filling a row again sets every property that a fill of the same look sets, so a row
    /// whose look stays keeps its widgets; any other change builds the table anew from its layout.
    struct row_look {
        bool has_quest = false;
        bool is_active = false;
        bool shows_reward = false;
        bool shows_goal_images = false;

        bool operator==(const row_look&) const = default;
    };

    /// What a row's goal images were drawn from: the same again leaves the drawn images as they are.
    struct drawn_icon {
        std::vector<goal_image> images;
        bool is_active = false;
    };

    /// The commands that a row's quest offers: those whose rules would take them at the last refresh. Too few
    /// tarvbucks still offer the force, whose press leads to the shop.
    struct row_offer {
        bool clean = false;
        bool cancel = false;
        bool force_complete = false;
    };

    /// A row as it was last filled.
    struct filled_row {
        widget cell;
        row_look look;
        std::optional<drawn_icon> icon;
    };

    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void on_timer(millis tick) override;
    void notify_callback(const notification& event) override;
    bool is_lock_interface() const override { return m_is_dialog_locked; }

    void update_dialog();
    /// Fills the table's rows anew in place; false, with nothing changed, when a row's look would change.
    bool refill_rows(const list_widget& table);
    shared_quest first_quest(int index) const;
    row_look look_of(const generated_quest* quest) const;
    void update_cell(const widget& cell, const shared_quest& quest, int index);
    /// Fills a row of the look that `look_of` gives for its quest.
    void update_cell(const widget& cell, const shared_quest& quest, int index, row_look look);
    void update_buttons(const widget& cell, const shared_quest& quest, int index, bool active);
    row_offer ask_offer(const generated_quest* quest) const;
    void update_progress(const widget& cell, const generated_quest& quest, bool active) const;
    void update_reward(const widget& cell, const generated_quest& quest, int index, bool active) const;
    void update_cell_label(const widget& cell, const generated_quest& quest, bool active) const;
    /// Draws the goal images unless `drawn` already shows them; gives what they are drawn from.
    std::optional<drawn_icon> update_cell_icon(
        const widget& cell, const generated_quest& quest, bool active, std::optional<drawn_icon> drawn) const;
    /// At most the price that its row shows; a price that has risen since is shown instead.
    void complete_for_tarvbucks(const shared_quest& quest, int index, amount shown_cost);
    void cancel_quest(const shared_quest& quest, int index) const;
    void go_to_neiborhood(std::string_view object_name_to_focus);
    void lock();
    void unlock() { m_is_dialog_locked = false; }

    static const row_kind& row(int index);

    std::vector<std::vector<shared_quest>> m_generated_quests;
    /// The countdown of each active row, by the row's number less one.
    std::array<std::optional<widget>, row_count> m_timers;
    std::array<row_offer, row_count> m_offers;
    std::map<int, filled_row> m_filled_rows;
    bool m_is_dialog_locked = false;
    millis num_tick = 0;
    generated_quests_manager* m_quests = nullptr;
    order_slots_manager* m_slots = nullptr;
    neighborhood_manager* m_neighborhoods = nullptr;
    neighborhood_info active_neighborhood;
};

} // namespace city::neighborhood
