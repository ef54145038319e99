#pragma once

#include "support/types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city::craft {

/// What the server leaves out of a record stays absent, so that the record is written back as it was read.
struct airplane_slot {
    std::optional<std::string> item_name;
    std::optional<amount> required_quantity;
    std::optional<amount> current_quantity;
    std::optional<std::string> slot_type;
    /// Rolled when the plane is sent, and paid when it is back.
    std::optional<item_amounts> rewards;
    /// Paid the moment the slot becomes full.
    std::optional<item_amounts> fill_rewards;

    /// It takes no products, and brings a reward all the same.
    bool is_super_slot() const { return slot_type == "super_slot"; }

    bool operator==(const airplane_slot&) const = default;
};

/// The cargo order of one plane. Its times are in seconds.
struct airplane_order {
    /// Each order of a plane has a higher id than the one before.
    std::optional<std::int64_t> order_id;
    std::optional<std::int64_t> flight_time;
    /// The server time from which `process_end` counts.
    std::int64_t start_cooldown_time = 0;
    /// Absent until the plane is sent; not above 0 once it is known to have landed.
    std::optional<std::int64_t> process_end;
    std::optional<std::string> target_country;
    std::optional<std::string> order_type;
    bool is_order_type_number = false;
    std::optional<int> airplane_stage;

    // Looked up once, by `link_to_airplane`, and never saved.
    std::string airplane_idx;
    std::string type_name; ///< Of the stage that the order was made for.
    city::object_id object_id = 0;
    city::object_type_id object_type_id = 0;

    bool stub = false;
    std::vector<airplane_slot> slots;

    void link_to_airplane(std::string_view order_key);

    /// A placeholder for an order that is used up or has not come yet. It is saved as an order without slots.
    bool is_stub() const { return stub || slots.empty(); }
    bool is_sent() const { return process_end.has_value(); }
    /// Sent, and nothing has ended the flight yet, though its time may have run out.
    bool is_away() const { return process_end > 0; }

    /// Starts a countdown from now.
    void update_time(std::int64_t time_sec);
    /// Starts a countdown from `start_sec`, the server time at which a command changes the order.
    void update_time(std::int64_t time_sec, std::int64_t start_sec);
    /// The flight time left; below 0 once it has passed.
    std::int64_t get_cooldown_time() const;

    /// By its position from 0; null when there is none.
    airplane_slot* get_slot(std::int64_t slot_index);
    const airplane_slot* get_slot(std::int64_t slot_index) const;

    bool operator==(const airplane_order&) const = default;
};

/// By order key.
using airplane_orders = name_map<airplane_order>;

amount get_remain_quantity_for_slot(const airplane_slot& slot);
/// What the slot lacks, as far as the storage has it.
amount get_quantity_for_put_command(const airplane_slot& slot);
/// The slot lacks units, and the storage has them all.
bool is_airplane_slot_can_be_filled(const airplane_slot& slot);
/// At least one of its slots can.
bool is_airplane_order_can_be_filled(const airplane_order& order);
bool is_order_fully_equipped(const airplane_order& order);

} // namespace city::craft
