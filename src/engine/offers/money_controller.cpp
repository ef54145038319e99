/*
 * Compares the gold after each country state change with the last amount seen and announces a
 * rise.
 */
#include "engine/offers/money_controller.h"

#include "engine/engine.h"
#include "engine/events.h"
#include "engine/model/game.h"

namespace city {
namespace {

/// The tarvbucks as last seen, to tell a rise from a fall.
struct money_controller {
    lifetime life;
    amount last_gold = 0;
};

} // namespace

void register_money_controller(engine& host)
{
    auto& controller = host.add_component<money_controller>();
    host.notify_center().subscribe(controller.life, [&controller](const notification& event) {
        if (!event.is(events::country_state_changed))
            return;
        const amount gold = game().gold;
        const bool has_risen = gold > controller.last_gold;
        // Updated on falls too, so 100, 80, 90 announces the step to 90. It starts at 0, so a
        // first positive amount counts as a rise.
        controller.last_gold = gold;
        if (has_risen)
            framework().notify_center().fire_event(events::money_increase_gold, call_async, gold);
    });
}

} // namespace city
