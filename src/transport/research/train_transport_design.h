#pragma once

#include "engine/ui/list.h"
#include "engine/ui/progress.h"
#include "transport/research/research_bubble.h"
#include "transport/research/train_design_data.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace city {
class transport_controller;
class view_module;
struct object_info;
} // namespace city

namespace city::transport {

/// The train design tree that the research page shows for the train types: one scrolling strip of the local or the
/// world trains, their drawings and the researches that lead to them. It belongs to one page and starts afresh with
/// each; everything it draws comes from the controller and the player's unlockers at the moment of drawing.
class train_transport_design {
public:
    /// Binds the strip's delegate, `transport_spinboard_delegate`, in the page.
    explicit train_transport_design(view_module& page);

    void set_train_controller(transport_controller& controller) { m_controller = &controller; }
    /// The switch buttons, separator and strip; showing rebuilds the strip.
    void show_trains(const widget& page, bool show);
    /// False while the shown tree's bar is being forced or has not finished its animation: the page waits then.
    bool need_update() const;
    /// The researches changed under the tree: a bar that is not being forced holds the page back no longer, so that
    /// the next reload draws the plates as the researches now stand.
    void follow_records();

private:
    std::vector<const design_cell*> active_cells() const;
    std::vector<const design_arrow*> active_arrows(const design_cell& cell) const;
    bool holds(std::string_view unlocker) const;

    double strip_width(const widget& page) const;
    widget create_cell(const widget& list, const rectangle& rect);
    void draw_plate(const widget& cell, const design_cell& data, plate_position position, const rectangle& cell_rect);
    design_color plate_color(const design_plate& plate) const;
    void fill_plate(const widget& plate, const widget& cell, const design_plate& data);
    void fill_train_plate(const widget& plate, const widget& cell, const design_plate& data, const object_info& info);
    void fill_research_plate(const widget& plate, const design_plate& data);
    void apply_lock_look(const widget& plate, const design_plate& data, bool is_locked) const;
    void set_up_train_button(const widget& plate, const widget& cell, const design_plate& data);
    void explain_drawing(std::string_view ref) const;
    void start_progress(const widget& plate, const research_item* research);
    void press_plate(const design_plate& data, const widget& plate, const rectangle& cell_rect);
    void open_bubble(const research_item& research);
    void reopen_bubble(const rectangle& placed);
    void force(const research_item& item);
    void draw_arrows(const widget& cell, const design_cell& data) const;

    void switch_tree(std::string_view tree);
    void rebuild();

    view_module& m_page;
    std::string m_tree = "local";
    bool m_is_first_show_done = false;
    transport_controller* m_controller = nullptr;
    list_widget m_spinboard;
    widget m_page_widget;
    progress_widget m_progress;
    std::unique_ptr<research_bubble> m_open_bubble;
    /// The plate that the open bubble stands beside: its research contract and level unlocker.
    std::string m_bubble_contract;
    std::string m_bubble_ref;
};

} // namespace city::transport
