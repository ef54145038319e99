#include "neighborhood/quests/register.h"

#include "engine/engine.h"
#include "engine/module.h"
#include "neighborhood/quests/generated_quest_commands.h"
#include "neighborhood/quests/generated_quests_manager.h"
#include "neighborhood/quests/generated_quests_processor.h"
#include "neighborhood/quests/order_slots_manager.h"

namespace city {

void register_quests(engine& host)
{
    using namespace neighborhood;

    auto& slots = host.add_component<order_slots_manager>();
    slots.on_init_script(host);
    host.modules().start(slots, order_slots_manager::name);
    auto& quests = host.add_component<generated_quests_manager>();
    quests.on_init_script(host);
    host.modules().start(quests, generated_quests_manager::name);
    generated_quest_commands::register_commands(host);
    host.add_component<generated_quests_processor>().on_init_script(host);
}

} // namespace city
