/*
 * Builds a board order from a state node, writes it back, and compares its slots with what the
 * storage holds. The cooldown is kept as an absolute end in server time but stored as the time
 * remaining, so loading anchors it to the clock again. Held counts are read from the game on each
 * call, so the missing amounts and their price follow the storage without any refresh.
 */
#include "engine/military/military_order.h"

#include "engine/military/military_board.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/model/state_node.h"
#include "engine/platform/strings.h"

namespace city {
namespace {

/// Keeps quantity times price, and the sum of those, far from overflow.
constexpr amount max_quantity = 1'000'000;

// A negative number in the node is raised to 0, so the sums built on these counts cannot shrink.
amount read_count(const state_node& node, std::string_view name, amount fallback = 0)
{
    return std::max<amount>(node.get_integer(name, fallback), 0);
}

void add_slot(std::vector<military_order_slot>& slots, const state_node& item)
{
    // A type name that is known wins over "item_id"; store() writes the id alone, so a stored
    // order is read back by the second way.
    const object_info* named = find_info(item.get_attribute("type"));
    const object_type_id id = named ? named->type_id : item.get_integer("item_id");
    military_order_slot* slot = find_first(slots, [id](const auto& each) { return each.item_id == id; });
    if (!slot)
        slot = &slots.emplace_back(military_order_slot{id});
    // Nodes for the same item are merged here, which keeps items unique among the slots.
    // Quantities of 600,000 and 700,000 end at the cap of 1,000,000.
    slot->quantity = std::min(slot->quantity + read_count(item, "quantity"), max_quantity);
}

} // namespace

amount military_order_slot::held() const
{
    return game().get_barn_items_count_by_type_id(item_id);
}

amount military_order_slot::missing() const
{
    // With 5 asked for and 8 held, the difference of -3 becomes 0.
    return std::clamp<amount>(quantity - held(), 0, quantity);
}

// The fallback for raw_military_points reads military_points, which must therefore stay declared
// before it: members are initialised in the order of their declaration.
military_order::military_order(const state_node& node)
    : index_name(node.get_attribute("index_name")), exp(read_count(node, "exp")),
      military_points(read_count(node, "military_points")),
      raw_military_points(read_count(node, "raw_military_points", military_points)),
      mark(static_cast<int>(std::min<amount>(read_count(node, "mark"), std::numeric_limits<int>::max()))),
      is_empty(node.get_flag("is_empty")), is_tutorial(node.get_flag("is_tutorial"))
{
    if (node.find_attribute("time"))
        set_time(node.get_integer("time"), game().get_server_time_msec());
    for (const state_node& item : node.get_childs_vector())
        if (item.get_name() == "item")
            add_slot(slots, item);
}

state_node military_order::store() const
{
    state_node node("order");
    node.set_attribute("index_name", index_name)
        .set_attribute("exp", exp)
        .set_attribute("military_points", military_points)
        .set_attribute("raw_military_points", raw_military_points)
        .set_attribute("mark", mark)
        .set_attribute("is_empty", is_empty)
        .set_attribute("is_tutorial", is_tutorial);
    // Leaving the attribute out keeps "no cooldown" apart from one that has just run down to 0, as
    // time() gives 0 for both.
    if (!is_undef_time())
        node.set_attribute("time", time());
    for (const military_order_slot& slot : slots)
        node.append(state_node("item")).set_attribute("item_id", slot.item_id).set_attribute("quantity", slot.quantity);
    return node;
}

millis military_order::time(std::optional<millis> at) const
{
    return m_cooldown_end ? *m_cooldown_end - at.value_or(game().get_server_time_msec()) : 0;
}

void military_order::set_time(millis time, std::optional<millis> from)
{
    m_cooldown_end = from.value_or(game().get_server_time_msec()) + time;
}

void military_order::reset_cooldown()
{
    // The cooldown is cleared before the listeners are told, so this order already reads as having
    // none when they run.
    m_cooldown_end.reset();
    if (const vorn_military_board* board = military_board())
        board->on_update_board();
}

bool military_order::is_full() const
{
    // An order without slots counts as full, since all_of holds for an empty list.
    return std::ranges::all_of(slots, [](const military_order_slot& slot) { return slot.missing() == 0; });
}

amount military_order::missing_price() const
{
    amount price = 0;
    for (const military_order_slot& slot : slots)
        if (const object_info* item = find_info(slot.item_id))
            price += slot.missing() * item->cost_buy_real;
    return price;
}

std::string get_order_name(const military_order& order)
{
    return get_client_string("military_order_name_" + order.index_name);
}

} // namespace city
