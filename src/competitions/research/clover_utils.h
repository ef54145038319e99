#pragma once

#include "support/types.h"

#include <string>
#include <string_view>

/// The clover of luck of a competition mechanic ("research_base", "spaceport"): while the storage holds it, budget
/// launches draw by its mission shares and earn its points bonus.
namespace city::competitions::research::clover_utils {

/// The clover item itself, counted in the storage; "" for a mechanic that the configuration lacks.
std::string get_clover_name(std::string_view mechanic);
/// The item whose "create" buys the clover; "" likewise.
std::string get_clover_buy_name(std::string_view mechanic);
/// In tarvbucks: the "gold" of the purchase item's "create" rolls, the last one counting; 0 without the item.
amount get_clover_cost(std::string_view mechanic);
/// Schedules the purchase. False, with a log line and neither callback, when the purchase item is unknown.
bool buy_clover(std::string_view mechanic, callback on_success, callback on_error);
bool is_activated(std::string_view mechanic);

} // namespace city::competitions::research::clover_utils
