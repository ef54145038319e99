#pragma once

#include "competitions/classic/city_top_rows.h"
#include "competitions/event_pages/event_page.h"
#include "engine/competitions/city_competition.h"
#include "engine/ui/dialog.h"
#include "engine/ui/list.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {
class engine;
struct object_info;
} // namespace city

namespace city::new_year_2017 {

constexpr std::string_view new_year_2017_top_page_name = "new_year_2017_top_page";
constexpr std::string_view new_year2017_object_info_msgbox_name = "new_year2017_object_info_msgbox";

/// The place text of a range of places: "4-10", or "2" for a single place.
std::string place_distance_text(const competition_top_reward& reward);

/// The Top tab of the New Year competition window: the world top that the window's top controller serves, the
/// player's position with a button to the own row, the prizes of three ranges of places, and Santa's stash to go to.
/// It is filled the first time the tab is shown. Once the time is up it shows the calculation notice, and once the
/// results are calculated the player's place prize with its Take button.
class new_year_2017_top_page final : public competitions::event_page {
public:
    void show() override;
    void hide() override;
    void on_page_timer(millis tick) override;
    void page_notify(const notification& event) override;
    std::optional<int> tab_counter() const override { return m_tab_counter; }

    int current_position() const { return m_current_position; }
    const competitions::city_top_rows& rows() const { return m_rows; }

private:
    widget init_page(const competitions::event_page_args& args) override;

    void set_active_top_page(bool active);
    void fill();
    void set_post_fill_init();
    void set_timer();
    void show_positioin() const;
    void fill_player_cell(const widget& cell, const competition_top_row& row, bool is_own) const;
    widget create_win_place_cell(const widget& list, int index, const rectangle& rect) const;
    void set_place_reward(int place);
    void on_take_reward_button(vorn_quest_id quest_id);
    void set_competition_time_is_over();
    void show_calculation_notice() const;
    void set_santa_stash_info() const;
    void hide_santa_stash_info() const;
    void visit_player(const std::string& uid) const;

    std::shared_ptr<city_competition_top_dlg_controller> m_controller;
    competitions::city_top_rows m_rows;
    std::vector<competition_top_reward> m_reward_list;
    list_widget m_competition_table;
    int m_current_position = 0;
    int m_current_position_idx = 0; ///< From 1; 0 without the own row.
    std::int64_t m_competition_timer = 0;
    int m_tab_counter = 0;
    bool m_active_page = false;
    bool m_load_by_active_page = false;
    bool m_set_init_timer_flag = false;
    bool m_competition_time_is_over_flag = false;
};

struct new_year2017_object_info_params {
    std::string m_place_distance;
    const object_info* m_object_info = nullptr;
    /// What the plate shows without an object type: a shop item, by its name.
    std::string m_shop_item;
};

/// The prize of a range of places: its picture and name under "Reward for place ...".
class new_year2017_object_info_msgbox final : public dialog, public new_year2017_object_info_params {
private:
    void on_init_dialog() override;
};

/// Opens the message box on the prize of that range; nothing without the prize's type.
void show_object_info_dialog(const object_info* info, const std::string& place_distance);

void register_new_year_2017_top_page(engine& host);

} // namespace city::new_year_2017
