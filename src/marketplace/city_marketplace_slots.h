#pragma once

#include "support/json.h"

#include <cstdint>
#include <vector>

/// Offer state tests, times left and the order of the own slots. An offer is a record of the marketplace's JSON
/// (an absent view is no offer); every time is an absolute server time in seconds.
namespace city::marketplace {

enum offer_state : std::int64_t { STATE_LAID_OUT = 0, STATE_BOUGHT = 1, STATE_EXPIRED = 2 };

// Each test reads the time at `now`, by default the server's clock: a command passes the time that it runs at, so
// that it sees the offer as the windows show it in that second.

/// Seconds left to "expire_time"; -1 once it has passed, and for an offer without one.
std::int64_t get_time_to_expire(json_view offer);
std::int64_t get_time_to_expire(json_view offer, std::int64_t now);
/// Seconds left to "up_time", below 0 once passed; -1 for an offer without one.
std::int64_t get_time_up_time(json_view offer);
std::int64_t get_time_up_time(json_view offer, std::int64_t now);
/// From the second of "expire_time" on, and for an offer without one.
bool check_offer_time_expired(json_view offer);
bool check_offer_time_expired(json_view offer, std::int64_t now);
/// Laid out, before the second of "expire_time": the offer can be bought and promoted.
bool check_offer_is_alive(json_view offer);
bool check_offer_is_alive(json_view offer, std::int64_t now);
/// Marked expired, or laid out with its time over.
bool check_offer_is_expired(json_view offer);
bool check_offer_is_expired(json_view offer, std::int64_t now);
bool check_offer_is_bought(json_view offer);
/// Laid out, up to and including the second of "up_time".
bool is_promoted_slot(json_view offer);
bool is_promoted_slot(json_view offer, std::int64_t now);

/// The player owns the slot's first unlocker, or has its level. A slot that is not configured is closed.
bool check_slot_is_opened(std::int64_t slot_idx);

/// Whether any value of the object or the list equals `finding_value`.
bool find_value_in_table(json_view table, const json_value& finding_value);

/// The configured slots' 0-based indices as the own offers window shows them: those with entries by "view_order"
/// (then by index), then the open ones, then the locked ones, each by index.
std::vector<std::int64_t> get_sorted_own_slots_table();
/// The same for a given own table.
std::vector<std::int64_t> sorted_own_slots(json_view own_table);

} // namespace city::marketplace
