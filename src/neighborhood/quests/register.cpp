/*
 * Puts the clan quests and the order slots into the engine at start-up. Each of the two managers
 * is added as a component, runs its init script and is then started as a module under its own
 * name; the commands, the goal processor, the openers and the windows follow. The openers and the
 * quest list keep a reference to the quests manager, so it has to outlive them.
 */
#include "neighborhood/quests/register.h"

#include "engine/engine.h"
#include "engine/module.h"
#include "engine/neighborhood/quest_complete_presenter.h"
#include "engine/quests/quest_windows.h"
#include "engine/ui/dialogs.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/quests/dialogs/neighborhood_quest_cell.h"
#include "neighborhood/quests/dialogs/ui_generated_quest_complete_dlg.h"
#include "neighborhood/quests/dialogs/ui_generated_quests_dlg.h"
#include "neighborhood/quests/generated_quest_commands.h"
#include "neighborhood/quests/generated_quests_manager.h"
#include "neighborhood/quests/generated_quests_processor.h"
#include "neighborhood/quests/order_slots_manager.h"
#include "neighborhood/records/neighborhood_dialogs.h"

namespace city {
namespace {

using namespace neighborhood;

/// What the orders page asks of the clan quests and of the take-order commands, as steps that scenarios can take.
void add_openers(engine& host, generated_quests_manager& quests)
{
    dialog_service& dialogs = host.dialogs();
    // The house and the index must be given, while a missing version is sent as 0.
    dialogs.add_opener("send_neighborhood_item_get_order",
        {id_key("house").naming("room_object").required(), number_key("index").required(), number_key("version"),
            text_key("item_ids", "ID,ID")},
        [](const command_params& arguments) {
            // The clan manager is looked up on each call, not captured, so the step does nothing
            // while that component is absent.
            if (auto* manager = framework().find_component<neighborhood_manager>())
                manager->send_neighborhood_item_get_order({.house_id = arguments.find_integer("house"),
                                                              .slot_number = arguments.find_integer("index"),
                                                              .version = arguments.find_integer("version").value_or(0)},
                    arguments.text("item_ids"));
        });
    dialogs.add_opener("send_skip_cooldown", {text_key("type", "NAME").required()},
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
    // The word "class" is needed here: a string constant of the same name in this namespace hides
    // the type, and the argument is that constant.
    host.modules().add<class neighborhood::ui_generated_quests_dlg>(neighborhood::ui_generated_quests_dlg);
    host.modules().add<neighborhood_quest_cell>(neighborhood_quest_cell::name);
    // The quest list shows a cell for each waiting clan quest, by its position among them.
    quest_windows().add_list_entries([&quests] {
        std::vector<quest_list_entry> entries;
        // The count is taken anew on each call, so the entries follow the quests waiting at that
        // moment. With three waiting, the cells get 0, 1 and 2; with none, the list is empty.
        // These are positions and not the quests' own ids, so a position may mean another quest
        // once the waiting list changes.
        const auto waiting = static_cast<vorn_quest_id>(quests.get_waiting_generated_quests().size());
        for (vorn_quest_id position = 0; position < waiting; ++position)
            entries.push_back({.cell = std::string(neighborhood_quest_cell::name), .quest_id = position});
        return entries;
    });
}

} // namespace city
