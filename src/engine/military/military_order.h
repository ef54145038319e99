#pragma once

#include "support/types.h"

#include <optional>
#include <string>
#include <vector>

namespace city {

class state_node;

/// So many units of one kind of equipment.
struct military_order_slot {
    amount held() const;
    /// What the storage lacks; never below 0.
    amount missing() const;

    object_type_id item_id = 0;
    amount quantity = 0;

    bool operator==(const military_order_slot&) const = default;
};

/// One position of the headquarters board. A copy may be kept: it does not refer to the board.
class military_order {
public:
    military_order() = default;
    explicit military_order(const state_node& node);
    state_node store() const;

    /// What is left of the cooldown after a deletion, as of `at` (server time; now by default). It runs on below 0,
    /// and is 0 for an order that was not deleted.
    millis time(std::optional<millis> at = std::nullopt) const;
    /// A cooldown of `time` from `from` (server time; now by default).
    void set_time(millis time, std::optional<millis> from = std::nullopt);
    bool is_undef_time() const { return !m_cooldown_end; }
    /// Takes a deletion back, and tells the board's listeners.
    void reset_cooldown();

    /// The storage holds everything that it asks for.
    bool is_full() const;
    bool operator==(const military_order&) const = default;
    /// The tarvbucks that would buy what the storage lacks; an unknown item costs nothing.
    amount missing_price() const;

    std::vector<military_order_slot> slots; ///< No item stands in two.
    std::string index_name;                 ///< Its name is the server's text "military_order_name_" and this.
    amount exp = 0;
    amount military_points = 0;
    amount raw_military_points = 0; ///< Before the bonus of the unique buildings.
    int mark = 0;
    bool is_empty = false;
    bool is_tutorial = false;

private:
    std::optional<millis> m_cooldown_end; ///< In server time.
};

std::string get_order_name(const military_order& order);

} // namespace city
