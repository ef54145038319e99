#pragma once

#include "engine/plugged_interface.h"
#include "neighborhood/records/order_slot.h"

#include <cstdint>
#include <string_view>

namespace city {
class state_node;
struct notification;
} // namespace city

namespace city::neighborhood {

/// The clan quests, plugged in by their manager.
class generated_quests_service : public plugged_interface<generated_quests_service, "generated_quests_service"> {
public:
    virtual ~generated_quests_service() = default;

    /// Forgets every clan quest and says so.
    virtual void reset() = 0;
    /// Reads the clan quests of a server's state, as the game-state parse does.
    virtual void parse_response_data(const state_node& state) = 0;
    /// The clan quests' share of a state or an answer, read right after the neighborhood manager's.
    virtual void parse_game_state(const state_node& state, bool is_response) = 0;
};

/// The order slots of the order houses, plugged in by their manager.
class order_slots_service : public plugged_interface<order_slots_service, "order_slots_service"> {
public:
    virtual ~order_slots_service() = default;

    /// The slot of that house whose number and version are those given; null without one. With `origin`, the slot to
    /// change, kept by the journal; without, the slot to read.
    virtual order_slot* get_order_by_item_and_index(
        std::string_view house_id, std::int64_t index, std::int64_t version, bool origin) = 0;
    /// The pending flag "order_" + kind.
    virtual void set_order_panding_state(std::string_view kind, bool state) = 0;
    virtual void reset_orders_pending_state() = 0;
    /// The user holds a slot whose time is not over.
    virtual bool check_need_update_field_on_user_leaved(std::string_view user_id) const = 0;
    virtual void on_notify(const notification& event) = 0;
    /// The slots' share of a state or an answer, read just before the neighborhood manager's.
    virtual void parse_game_state(const state_node& state, bool is_response) = 0;
};

generated_quests_service* generated_quests();
order_slots_service* order_slots();

} // namespace city::neighborhood
