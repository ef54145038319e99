#include "neighborhood/quests/register.h"

#include "engine/engine.h"
#include "engine/module.h"
#include "engine/neighborhood/quest_complete_presenter.h"
#include "engine/ui/dialogs.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/quests/dialogs/ui_generated_quest_complete_dlg.h"
#include "neighborhood/quests/generated_quest_commands.h"
#include "neighborhood/quests/generated_quests_manager.h"
#include "neighborhood/quests/generated_quests_processor.h"
#include "neighborhood/quests/order_slots_manager.h"

namespace city {
namespace {

using namespace neighborhood;

/// What the orders page asks of the clan quests and of the take-order commands, as steps that scenarios can take.
void add_openers(engine& host, generated_quests_manager& quests)
{
    dialog_service& dialogs = host.dialogs();
    dialogs.add_opener("send_neighborhood_item_get_order", [](const command_params& arguments) {
        if (auto* manager = framework().find_component<neighborhood_manager>())
            manager->send_neighborhood_item_get_order({.house_id = arguments.find_integer("house"),
                                                          .slot_number = arguments.find_integer("index"),
                                                          .version = arguments.find_integer("version").value_or(0)},
                arguments.text("item_ids"));
    });
    dialogs.add_opener("send_skip_cooldown",
        [&quests](const command_params& arguments) { quests.send_skip_cooldown(arguments.text("type")); });
}

} // namespace

void register_quests(engine& host)
{
    auto& slots = host.add_component<order_slots_manager>();
    slots.on_init_script(host);
    host.modules().start(slots, order_slots_manager::name);
    auto& quests = host.add_component<generated_quests_manager>();
    quests.on_init_script(host);
    host.modules().start(quests, generated_quests_manager::name);
    generated_quest_commands::register_commands(host);
    host.add_component<generated_quests_processor>().on_init_script(host);
    add_openers(host, quests);

    register_quest_complete_presenter(host);
    host.modules().add<neighborhood::ui_generated_quest_complete_dlg>(city::ui_generated_quest_complete_dlg);
}

} // namespace city
