#pragma once

#include "neighborhood/quests/generated_quest.h"
#include "neighborhood/room/window/room_tab.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {
struct rule_verdict;
}

namespace city::neighborhood {

class generated_quests_manager;
class neighborhood_manager;
class order_slots_manager;
struct player_info;

/// Why an order cannot be taken.
enum class lock_type_reason { not_locked = 0, need_space_in_barn = 1, need_building = 2 };

/// An order slot of the house as the orders tab shows it.
struct order_view : order_slot {
    std::string goals_desciption;
    double goals_progress = 0;
    double goals_progress_max = 0;
    /// While the order is taken and its time not over.
    std::optional<std::string> taken_order_user_id;
    lock_type_reason locked_reason = lock_type_reason::not_locked;
    bool need_show = true;
    /// The administration's: the room objects that meet the order's building requirements.
    std::vector<object_id> game_object_list_ids;

    /// The progress as a bar shows it: a negative sum is full.
    double shown_progress() const { return goals_progress < 0 ? goals_progress_max : goals_progress; }
};

/// The orders tab of an order house: its order slots as a list of cells, the selected order's panel with its actions,
/// and a header with the clan's materials (the port) or experience (the administration).
class neighborhood_orders_page final : public room_tab {
public:
    /// The port's orders earn clan materials; the administration's, clan experience.
    enum class order_type { buildsite = 1, exp_orders = 2 };

    static constexpr int orders_min_count = 8;
    static constexpr std::int64_t filler_index = 99;

    explicit neighborhood_orders_page(room_tab_host& host) : m_host(host) {}

    widget init(std::string_view tag) override;
    void update() override;
    void notify(const notification& event) override;
    void on_timer_step(millis tick) override;
    void handle_touch(const touch_event& touch) override;
    void end_dialog() override;

    const std::vector<order_view>& orders() const { return m_orders_list; }
    /// From 1; 0 for none.
    int selected() const { return m_select_order_idx; }
    void cell_selected(int idx);

private:
    // The model.
    void build_order_list();
    bool check_building_requirements(order_view& order) const;
    void choose_selected_order();
    void update_header();
    std::string own_id() const;
    bool is_locked(const order_view& order) const;
    const order_view* selected_order() const;

    // The list's cells.
    int get_cell_count() const;
    void fill_column(int idx, const widget& column);
    void set_content_widget(const widget& slot, int cell_idx);
    void fill_cell_reward(const widget& cell, const order_view& order, bool grey) const;
    /// The order's first reward, in the cell or the panel.
    void show_reward(
        const widget& block, const order_view& order, std::string_view image_tag, std::string_view quantity_tag) const;
    /// The default picture, and the holder's own when the profile gives a web address; answers the profile.
    player_info show_holder_avatar(const widget& avatar, const std::string& user_id) const;
    void update_cell_state(int order_idx) const;
    void scroll_orders_spinboard() const;

    // The selected order's panel and its actions.
    void update_selected_order_description();
    void fill_panel_reward(const order_view& order, bool own);
    void fill_panel_buttons(const order_view& order, bool own);
    void fill_holder(const order_view& order);
    void update_get_order_button() const;
    /// What the take's rules answer of that order of the house now.
    rule_verdict ask_take(std::int64_t order_idx, std::int64_t order_version, const std::vector<object_id>& ids) const;
    void get_order_action(std::int64_t order_idx, std::int64_t order_version, const std::vector<object_id>& ids);
    void confirm_force_complete(amount price);
    void cancel_quest();
    void show_cooldown_banner();
    void show_bubble_materials_in_barn_dlg();

    room_tab_host& m_host;
    widget m_page;
    widget m_spinboard;
    neighborhood_manager* m_manager = nullptr;
    generated_quests_manager* m_quests = nullptr;
    order_slots_manager* m_slots = nullptr;

    order_type m_order_type = order_type::buildsite;
    std::string m_quest_type;
    std::optional<int> m_show_orders_count;
    std::vector<order_view> m_orders_list;
    int m_select_order_idx = 0;
    bool m_lock_by_cooldown = false;
    std::int64_t m_cooldown = 0;
    shared_quest m_active_quest;
    bool m_lock_get_order_btn = false;
    window m_materials_bubble;
};

} // namespace city::neighborhood
