#pragma once

#include "support/types.h"

#include <optional>
#include <string>
#include <string_view>

/// The clover of luck of a competition mechanic ("research_base", "spaceport"): while the storage holds it, budget
/// launches draw by its mission shares and earn its points bonus.
namespace city {
class vorn_command;
struct object_info;
struct rule_verdict;
} // namespace city

namespace city::competitions::research::clover_utils {

/// The clover item itself, counted in the storage; "" for a mechanic that the configuration lacks.
std::string get_clover_name(std::string_view mechanic);
/// The item whose "create" buys the clover; "" likewise.
std::string get_clover_buy_name(std::string_view mechanic);
/// In tarvbucks: the "gold" of the purchase item's "create" rolls, the last one counting; 0 without the item.
amount get_clover_cost(std::string_view mechanic);
/// Schedules the purchase. False, with a log line and neither callback, when the purchase item is unknown.
bool buy_clover(std::string_view mechanic, callback on_success, callback on_error);
/// What the purchase's rules say of it now, asked without sending it; refused, with no rules asked, when the
/// purchase item is unknown. A window asks it once as it draws its buy button.
rule_verdict ask_purchase_rules(std::string_view mechanic);
bool is_activated(std::string_view mechanic);
/// The rule of a purchase ("create" of a pack): a clover is bought once, and not again while the storage holds it.
/// Empty for any other pack.
std::string purchase_refusal(const object_info& pack);

} // namespace city::competitions::research::clover_utils
