#pragma once

#include "engine/transport/chain_info_controller.h"
#include "engine/ui/list.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace city::transport {

/// One plate of a chain page's own content.
struct chain_plate_description {
    std::vector<std::string_view> object_types;
    std::string_view plate_type; ///< The layout that draws the plate; empty: no plate here.
    int level_min = 0;
    int level_max = 0; ///< 0: no level marks.
    int level_shift = 0;
    std::string_view description_key;
    std::string_view custom_image;
    std::string_view title_key;
    std::string_view default_title;
    std::string_view cell_controller_type;
    std::string_view goto_tab;
};

struct chain_cell_description {
    chain_plate_description top;
    chain_plate_description bottom;
    chain_plate_description center;
    std::vector<std::string_view> arrows;
};

/// What sets one chain page apart from the other.
struct chain_page_descriptor {
    std::string_view name; ///< Of the module and of its layout.
    int cell_count = 0;
    double top_correction_phone = 0;
    double top_correction_tablet = 0;
    /// The spinboard stands in the page's "bevel".
    bool spinboard_in_bevel = false;
    /// Cell controllers come by their type, and bottom plates get a picture, a title and a tab of their own.
    bool configures_by_type = false;
    bool shows_check_mark = false;
    /// Locks, counts and greyed pictures.
    bool shows_plate_state = false;
    bool info_box_has_title = false;
    std::vector<chain_cell_description> cells;
};

/// The train chain: the station, the works, the design department and the university, with what each lets the
/// player do.
const chain_page_descriptor& train_info_descriptor();
/// The tourist island's buildings, stage by stage.
const chain_page_descriptor& island_info_descriptor();

/// A building page that shows a chain of buildings as plates on a scrolling board, each drawn from what its cell
/// controller reports.
class building_chain_info_page final : public chain_info_page {
public:
    explicit building_chain_info_page(const chain_page_descriptor* descriptor) : m_page(*descriptor) {}

    void update_page() override {}
    void on_destroy_page() override { m_destroyed = true; }

private:
    void init_info_page() override;

    bool configure_own_content();
    chain_cell_controller* configure_plate(int index, std::string_view position, const chain_plate_description& plate);
    int get_cell_count() const;
    void notify_callback(const notification& event) override;
    widget create_cell(const widget& spinboard, int index, const rectangle& rect) const;
    /// Builds the plate of the layout that the position's controller names, at the rectangle the plate has.
    void build_plate(const widget& plate, int index, std::string_view position) const;
    void show_arrows(const widget& cell, int index, const rectangle& rect) const;
    void fill_cell(const widget& plate, int index, std::string_view position) const;
    void show_level_marks(const widget& plate, const chain_cell_controller& controller) const;
    void set_button_actions(const widget& plate, const chain_cell_controller& controller) const;
    void show_plate_state(const widget& plate, const chain_cell_controller& controller) const;
    static void plate_buy_action(const chain_cell_controller& controller) { controller.on_press_btn_buy(); }
    static void plate_buy_gray_action(const chain_cell_controller& /*controller*/) {}
    static void plate_goto_action(const chain_cell_controller& controller) { controller.on_press_btn_show(); }
    static void plate_upgrade_action(const chain_cell_controller& controller) { controller.on_press_btn_upgrade(); }
    static void plate_upgrade_gray_action(const chain_cell_controller& /*controller*/) {}
    static void plate_build_action(const chain_cell_controller& controller) { controller.on_press_btn_upgrade(); }
    void plate_info_action(const chain_cell_controller& controller) const;
    chain_cell_controller* find_controller(int index, std::string_view position) const;
    std::string log_prefix(std::string_view function) const;

    const chain_page_descriptor& m_page;
    std::vector<std::map<std::string, chain_cell_controller*, std::less<>>> m_cell_controllers;
    bool m_destroyed = false;
};

} // namespace city::transport
