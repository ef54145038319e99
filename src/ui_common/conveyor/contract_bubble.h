#pragma once

#include "ui_common/conveyor/conveyor_line.h"

#include <optional>
#include <string_view>

namespace city {
class bubble_stack;
class game_object;
class second_countdown;
class widget;
} // namespace city

/// What a factory's bubble shows of its contract queue.
namespace city::conveyor {

/// Which contract of a state a bubble shows, where several are in it.
enum class shown_entry { first, last };

/// The last (or first) contract in that state of the object's queue, with its product; none, with a log line that
/// begins with the prefix, when either is not known.
std::optional<contract_product> find_shown_contract(const game_object& object, queue_contract_state state,
    std::string_view log_prefix, shown_entry entry = shown_entry::last);

/// The working section in the bubble's stack: the product with its description, the countdown, and the force button
/// at the contract's price for the time left. A press that the player can pay for runs `force`; without one there is
/// no force button. The price shown is the most that a press takes: where the object's force costs more by then, the
/// press shows that price instead.
void show_working_contract(const widget& bubble_view, bubble_stack& stack, const game_object& object,
    const contract_product& working, const second_countdown& countdown, callback force);
/// The same with another picture of the product than its shop picture.
void show_working_contract(const widget& bubble_view, bubble_stack& stack, const game_object& object,
    const contract_product& working, std::string_view picture, const second_countdown& countdown, callback force);

/// The product's shop picture, or another of its pictures, in a section of the bubble.
void show_product(const widget& section, const object_info& product);
void show_product(const widget& section, std::string_view picture);

} // namespace city::conveyor
