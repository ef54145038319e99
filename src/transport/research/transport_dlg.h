#pragma once

#include "engine/transport/research_items.h"
#include "engine/transport/transport_window.h"
#include "engine/ui/list.h"
#include "engine/ui/progress.h"
#include "transport/research/train_transport_design.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city::transport {

/// The four textures of a research cell's background: normal and pressed, and the pair of the last row.
struct cell_textures {
    std::string_view normal;
    std::string_view pressed;
    std::string_view last_normal;
    std::string_view last_pressed;
};

constexpr cell_textures blue_family{"item_blue_0", "item_blue_1", "item_blue_4", "item_blue_5"};
constexpr cell_textures blue_diagram_family{"item_blue_2", "item_blue_3", "item_blue_4", "item_blue_5"};
constexpr cell_textures green_family{"item_green_0", "item_green_1", "item_green_4", "item_green_5"};
constexpr cell_textures grey_family{"item_grey_0", "item_grey_1", "item_grey_4", "item_grey_5"};
constexpr cell_textures grey_locked_family{"item_grey_2", "item_grey_3", "item_grey_4", "item_grey_5"};
constexpr cell_textures yellow_family{"item_yellow_0", "item_yellow_1", "item_yellow_4", "item_yellow_5"};

/// The transport window's research page: a row of vehicle-type buttons and, for the chosen type, its researches
/// level by level, one at a time, with the running one counting down. For the train types it shows the train design
/// tree instead. Every list and time comes from the window's controller; the page reloads when the controller says
/// that its data have changed.
class transport_dlg final : public transport_page {
public:
    transport_dlg();

    void on_init_page() override;
    void on_timer(millis tick) override;
    void on_destroy_page() override { m_page_destroed = true; }
    void notify_callback(const notification& event) override;

    /// Reloads the page; nothing calls it but the engine.
    void start_contract(int index);

private:
    // The page, its type buttons and its table.
    /// Redraws the page from its researches; one that follows them keeps what the player had open where it applies.
    void update_page(bool follows = false);
    void update_page_with_reload(bool follows = false);
    void on_cell_select(int index);
    void show_info_bevel(bool show) const;
    void show_transport_table(bool show) const;
    widget create_button_cell(const widget& table, int index, const rectangle& rect);
    widget create_research_cell(const widget& table, int index, const rectangle& rect);
    void fill_research_cell(const widget& cell, int index, const research_item& item);
    void update_research_progress_timer(millis tick);
    void try_start_research(int index);
    void force_research(int index);
    void show_msg_research_already_in_process() const;
    const research_item* item_at(int index) const;
    bool is_forcing() const { return m_progress_widget.is_force_progress_animation(); }

    // What a tap on a research cell does.
    void transport_table_cell_select(int index);
    void put_cells_in_background(int selected) const;
    void select_cell(int index, const research_item& item) const;
    /// Whether the research at the index is shown with what it needs beside it, as a tap on it does.
    bool shows_need_research(int index) const;
    void reopen_info_research(int index);
    void open_force_box(int index, const research_item& item);
    void check_research_diagramm(int index);
    void show_research_diagramm(int index) const;
    /// Each research that gives unlocks that the one at the index needs, with the number of such pairs.
    void for_each_prerequisite(int index, const std::function<void(int, int)>& visit) const;
    void set_appearence_transport_cell(
        const widget& parent, std::string_view tag, const cell_textures& textures, bool shows_overlay, int index) const;
    void show_required_unlock(const research_item& item) const;
    void show_required_building(int index, const research_item& item) const;
    void progect_bus(const research_item& item) const;
    void build(const research_item& item) const;

    // The information bevel beside a cell.
    struct cell_position {
        int column = 0;
        double bottom = 0; ///< In the content.
        double seen_bottom = 0;
        double seen_top = 0;
    };
    cell_position calculate_position(int index) const;
    bool check_and_move_scroll(const cell_position& position);
    double content_height() const;
    int last_row() const;
    double scroll_offset() const;
    void set_scroll_offset(double offset) const;
    void show_info_research(int index);
    void calculate_info_item_position(
        const widget& label, const std::optional<rectangle>& start_rect, int column) const;
    void info_research_close_button_action(int index, bool starts);
    void hide_info_research();
    void scroll_begin() { hide_info_research(); }
    void scroll_to_cell(int index);

    widget table() const { return find_child("transport_table"); }
    widget cell_button(int index) const;

    std::vector<research_item> m_research_list;
    std::vector<std::optional<research_item>> m_sort_reserach_list;
    std::string m_current_transport_type;
    std::string m_chosen_transport_type;
    int m_research_idx = -1;
    double m_process_end = 0; ///< Seconds, with their fraction.
    millis m_num_tick = 0;
    progress_widget m_progress_widget;
    bool m_can_force_research = true;
    bool m_page_destroed = false;

    std::vector<int> m_need_research_list;
    bool m_local_can_complete_unlocks = false;
    bool m_visible_info_research = false;
    /// The cell whose list of needed researches the player opened and has not closed: a redraw that follows the
    /// researches may hide the list while it does not apply and shows it again once it does.
    std::optional<int> m_info_research_pick;
    std::optional<rectangle> m_info_research_caption_rect;
    std::optional<rectangle> m_info_research_item_rect;

    train_transport_design m_tree{*this};
};

} // namespace city::transport
