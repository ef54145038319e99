#pragma once

#include "engine/model/kept_record.h"
#include "engine/module.h"
#include "neighborhood/quests/generated_quest.h"
#include "neighborhood/services/quests_services.h"
#include "support/throttle.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {
class engine;
class game_object;
class json_value;
class state_node;
class widget;
} // namespace city

namespace city::neighborhood {

/// The order slots of every order house of the clan's room, from the state's node "neighborhood_order_slots": the
/// look-ups of the quests and the orders page, the pending flags of take-order commands in flight, prices and goal
/// texts, the drawings of the administration houses, and the expiry of taken port orders. Reached through
/// `get_order_slots_manager()`.
class order_slots_manager final : public listener, public order_slots_service {
public:
    static constexpr std::string_view name = "order_slots_manager";

    void on_init_script(engine& host);

    // The node.

    void parse_game_state(const state_node& state, bool is_response) override;
    void parse_slots_data(const state_node& state);
    void reset_data() { m_slots.clear(); }
    /// The written form: house id to its slots.
    json_value get_xml_format_order_slots() const;
    std::string get_order_slots_json() const;

    /// House id, as text, to its slots in the order read.
    const kept_map<std::string, std::vector<order_slot>>::map_type& slots() const { return m_slots.all(); }
    /// The house whose slot took the quest's order.
    static std::string house_id_of(const generated_quest& quest) { return std::to_string(quest.item_id.value_or(-1)); }

    // Pending flags of take-order commands.

    std::optional<bool> is_order_in_pending_by_type(std::optional<std::string_view> type) const;
    void set_order_panding_state(std::string_view kind, bool state) override;
    void reset_orders_pending_state() override;

    // Look-ups.

    order_slot* get_order_by_item_and_index(
        std::string_view house_id, std::int64_t index, std::int64_t version, bool origin) override;
    const order_slot* find_order(std::string_view house_id, std::int64_t index, std::int64_t version) const;
    /// The slot that took the quest's order; null without one.
    const order_slot* find_order_of_quest(const generated_quest* quest) const;
    /// The same slot to change: its house is kept by the journal on its first change in a command.
    order_slot* write_order_of_quest(const generated_quest& quest, code_place where = {});
    std::optional<order_slot> get_order_copy_by_quest_info(const generated_quest* quest) const;
    /// A copy of the house's slots; none when it has none.
    std::optional<std::vector<order_slot>> get_orders_by_item(std::optional<std::string_view> house_id) const;

    // Questions about one slot.

    /// Reward type id to its quantity over all reward maps, a later map winning.
    std::map<std::string, amount, std::less<>> get_order_rewards(const order_slot* slot) const;
    /// Seconds; 0 when past or without a slot.
    std::int64_t get_order_time_left(const order_slot* slot) const;
    /// The holder while the slot is taken and its time not over.
    std::optional<std::string> get_order_owner(const order_slot* slot) const;
    bool order_is_pure(const order_slot* slot) const;
    static std::string_view get_quest_type(std::string_view slot_type);
    millis get_config_cooldown_time(const order_slot* slot) const;
    amount get_order_force_complete_price(const order_slot* slot) const;
    /// The sum of the counters and the sum of the goals' counts.
    std::pair<double, double> get_order_progress(const order_slot* slot) const;
    std::string get_goal_description(const order_slot* slot) const;
    std::string get_goal_description(const generated_quest* quest) const;
    bool has_required_buildings(const order_slot* slot, const game_object* house) const;
    bool check_need_update_field_on_user_leaved(std::string_view user_id) const override;

    // Pictures and drawings.

    /// The first goal's pictures, nested one in another.
    void fill_order_icons(widget& parent, const order_slot* order) const;
    void fill_order_icons(widget& parent, const generated_quest* order) const;
    /// One picture; gives the widget to nest the next in.
    widget create_goal_image(const goal_image& image, widget& parent, bool ignore_resolution_postfix) const;
    void update_orders_buildings();

    // What the quests tell.

    void on_quest_complete(const generated_quest* quest);
    void on_quest_cancel(const generated_quest* quest);

    void on_notify(const notification& event) override;
    void on_timer(millis tick) override;
    void update_slots();

private:
    void update_data(bool all, json_view houses, std::int64_t server_time);
    void update_next_update_time();

    /// Each house's slots are kept on their first change in a command, and come back unless an answer or a state
    /// has brought them anew since.
    kept_map<std::string, std::vector<order_slot>> m_slots{"the order houses' slots", unless_brought_anew{}};
    name_map<bool> m_pending{{"order_port", false}, {"order_", false}};
    millis m_next_update_time = -1;
    tick_counter m_seconds;
};

/// Null, with a log line, while the order slots are not part of the game.
order_slots_manager* get_order_slots_manager();

} // namespace city::neighborhood
