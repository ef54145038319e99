#pragma once

#include "engine/scene/page.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {

class engine;
class game_object;
struct object_info;

/// The button that a plate of a building chain offers, by its number.
enum chain_plate_button : int {
    chain_button_buy = 0,
    chain_button_buy_gray = 1,
    chain_button_goto = 2,
    chain_button_none = 3,
    chain_button_upgrade = 4,
    chain_button_upgrade_gray = 5,
    chain_button_build = 8,
};

/// One plate of a building chain: the building it follows among its object types, and what that building offers.
/// The page configures it; the engine answers for the building.
class chain_cell_controller {
public:
    /// "base" and "" follow the building itself; "bus_secondary" and "bus_secondary_count" what it lets the player do.
    explicit chain_cell_controller(std::string type) : m_type(std::move(type)) {}

    std::string plate_type;
    int level_min = 0;
    int level_max = 0;
    int level_shift = 0;
    std::string description_text;
    std::string image_path;
    std::string title_text;
    std::string goto_tab_name;

    void set_object_type(std::vector<std::string> type_names) { m_type_names = std::move(type_names); }

    std::string get_title() const;
    std::string get_object_image_path() const;
    int get_button_type() const;
    /// The stage number of the building on the field; 0 without one.
    int get_object_current_stage_num() const;
    /// What the plate counts, and of how many; a maximum below 0 counts nothing.
    amount count_cur() const;
    amount count_max() const;
    bool is_plate_locked() const;
    std::string require_message() const;
    bool is_image_grayscaled() const { return is_plate_locked(); }

    void on_press_btn_buy() const;
    void on_press_btn_show() const;
    void on_press_btn_upgrade() const;

private:
    bool is_secondary() const { return m_type.starts_with("bus_secondary"); }
    bool is_counting() const { return m_type == "bus_secondary_count"; }
    game_object* find_building() const;
    /// The stage that the player would buy: the first type's.
    const object_info* first_info() const;

    std::string m_type;
    std::vector<std::string> m_type_names;
};

/// The engine's controller of an information page over a building chain. The content of the page is its own,
/// unless the configuration "chain_info_pages" holds cells for the page's module.
class chain_info_controller {
public:
    /// `get_custom_cell_count` when the engine holds no cells of its own.
    static constexpr int custom_cell_count_none = -1;

    explicit chain_info_controller(std::string page_name) : m_page_name(std::move(page_name)) {}

    void set_plate_positions(std::vector<std::string> positions) { m_positions = std::move(positions); }
    const std::vector<std::string>& get_plate_positions() const { return m_positions; }
    void init();
    int get_custom_cell_count() const;
    /// Null where there is none.
    chain_cell_controller* get_cell_controller(int index, std::string_view position);
    /// A new one of that type; null for a type that the engine does not know.
    chain_cell_controller* get_cell_controller_by_type(std::string_view type);
    void set_cell_arrows(int index, std::vector<std::string> arrows);
    /// Null when the cell has none.
    const std::vector<std::string>* get_cell_arrows(int index) const;
    bool is_tablet() const;

private:
    struct custom_cell {
        std::map<std::string, chain_cell_controller, std::less<>> plates;
    };

    std::string m_page_name;
    std::vector<std::string> m_positions;
    std::vector<custom_cell> m_custom_cells;
    bool m_has_custom_content = false;
    std::map<std::pair<int, std::string>, chain_cell_controller> m_own_plates;
    std::deque<chain_cell_controller> m_by_type;
    std::map<int, std::vector<std::string>> m_arrows;
};

/// A building page that explains a chain of buildings. The page makes its controller before `init_info_page`.
class chain_info_page : public page {
public:
    virtual void update_page() {}
    virtual void on_destroy_page() {}

protected:
    chain_info_controller& controller() const { return *m_controller; }

private:
    virtual void init_info_page() = 0;

    void on_init_page() final;
    void on_destroy() final { on_destroy_page(); }

    std::unique_ptr<chain_info_controller> m_controller;
};

} // namespace city
