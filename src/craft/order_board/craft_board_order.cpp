/*
 * Reads a board order from the server's JSON and keeps the time of its cooldown. A cooldown is
 * stored as a start and a length, so what is left of it is worked out against the server time at
 * each query and needs no timer. The placeholder goes through the same constructor, from JSON put
 * together here.
 */
#include "craft/order_board/craft_board_order.h"

#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "support/text.h"

namespace city::craft {
namespace {

/// Whatever is there counts, except a plain false.
bool is_set(json_view value)
{
    return value && value.dump() != "false";
}

} // namespace

order_item::order_item(json_view source) : item_id(source["item_id"].integer()), quantity(source["quantity"].integer())
{
}

board_order::board_order(json_view raw_order)
    : v(raw_order["v"].as_integer()), stub(raw_order["stub"].flag()), empty(raw_order["empty"].flag()),
      state(raw_order["state"].text()), slots(raw_order["slots"]), rewards(raw_order["rewards"]),
      type(raw_order["type"].text()), name(raw_order["name"].as_integer()), tutorial(is_set(raw_order["permanent"])),
      mark(raw_order["mark"].as_integer())
{
    // The JSON gives seconds, possibly with a fraction: 1.5 becomes 1500 milliseconds. A zero
    // leaves both cooldown fields at 0, which means that there is none.
    if (const double seconds = raw_order["cooldown_time"].number(); seconds != 0)
        set_cooldown_time(to_whole(std::round(seconds * ms_per_second)), game().get_server_time_msec());

    for (const order_item& reward : rewards) {
        const object_info* info = find_info(reward.item_id);
        if (!info)
            continue;
        // Whatever is neither experience nor coins is shown as competition points.
        if (info->type_name == "exp")
            exp = reward.quantity;
        else if (info->type_name == "coins")
            coins = reward.quantity;
        else
            competition_points = reward.quantity;
    }
}

void board_order::set_cooldown_time(millis time, millis start)
{
    start_cooldown_time = start;
    cooldown_time = time;
    vrblog("general", "set cooldown = {}", time);
}

millis board_order::get_cooldown_time() const
{
    return cooldown_time == 0 ? 0 : get_timestamp() - game().get_server_time_msec();
}

board_order create_stub_order()
{
    json_value raw_order;
    raw_order.set("v", 0).set("state", order_state::completed).set("name", 0).set("stub", true).set("empty", true);
    raw_order.set("slots", json_value::array()).set("rewards", json_value::array());
    return board_order(raw_order.view());
}

} // namespace city::craft
