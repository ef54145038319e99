#pragma once

#include "engine/ui/list.h"
#include "neighborhood/chest_bank/chest_bank_records.h"
#include "neighborhood/chest_bank/dialogs/chest_bank_page.h"

#include <string>
#include <string_view>
#include <vector>

namespace city {
struct object_info;
}

namespace city::chest_bank {

/// The reward levels of the current chest: a row of cells joined by one progress bar, each with its points, its chest
/// and its rewards. Drawn when the window opens from the active chest, scrolled to the level being filled; drawn again
/// where the player has scrolled it when the chest changes, from that chest while it is held, else from the active one.
class ui_chest_bank_page_main final : public chest_bank_page {
public:
    using chest_bank_page::chest_bank_page;

    widget init(std::string_view tag) override;
    /// Redraws the levels and scrolls to the one that the clan is filling.
    void update_page() override;
    /// Redraws the levels where the player has scrolled them.
    void follow_records() override;
    void end_page() override;

    /// The last level whose points are reached; 0 for none.
    int active_cell_index() const { return m_active_cell_index; }

private:
    void update_data();
    void redraw();
    void update_active_cell_index();
    void scroll_to_active_cell() const;
    list_delegate create_spinboard_delegate();
    widget create_cell(const widget& list, int index, const rectangle& rect);
    /// False when a reward slot is missing: the cell keeps what it has so far.
    bool fill_rewards(const widget& cell, int index, const chest_level_entry& level);
    void fill_progress_ends(const widget& cell, int level, double points) const;
    void fill_state(const widget& cell, int level, double points) const;
    void fill_part_progress(
        const widget& fill, double begin, double end, bool is_next_cell, bool need_left_progress_image = false) const;

    static bool need_show_info_button(const object_info* info);
    static void set_texture(const widget& image, const object_info& info, std::string_view suffix);
    static void show_object_info_dialog(const object_info* info);

    widget m_page;
    list_widget m_spinboard;
    int m_active_cell_index = 0;
    std::vector<chest_level_entry> m_levels;
    double m_total_points = 0;
    std::string m_title;
    std::string m_chest_number; ///< The chest that was active when the page was drawn first.
    std::string m_drawn_chest;  ///< The chest whose levels are drawn.
    /// Where the rewards stood when last drawn with levels, and whose they were: a redraw that empties them (a take
    /// under way) keeps it, and the levels brought back stand there again. A new chest drawn once the commands are
    /// answered stands where the list leaves it.
    vector2 m_scroll;
    std::string m_scroll_chest;
};

} // namespace city::chest_bank
