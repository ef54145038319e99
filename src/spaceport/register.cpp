/*
 * Registers the bubbles, dialogs and pages of the spaceport and research base chains, with the
 * named actions and openers that lead to them. One loop runs the same steps for both descriptors,
 * so each module is added once per chain under the name its descriptor gives. Bubbles fire scene
 * actions by name; an action registered here shows a dialog directly or goes through an opener,
 * which turns command arguments into dialog parameters.
 */
#include "spaceport/register.h"

#include "engine/commands/command.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"
#include "spaceport/assembly_factory.h"
#include "spaceport/chain_descriptor.h"
#include "spaceport/launch_pad_bubble.h"
#include "spaceport/mission_complete_dlg.h"
#include "spaceport/mission_reward_info_dlg.h"
#include "spaceport/missions_dlg.h"
#include "spaceport/parts_factory.h"
#include "spaceport/parts_factory_upgrade.h"
#include "spaceport/prototypes.h"
#include "spaceport/research_center.h"
#include "spaceport/rocket_assembly_page.h"
#include "spaceport/spaceport_scripting_common.h"

namespace city {

void register_spaceport(engine& host)
{
    using namespace spaceport;

    register_scripting_common(host);
    register_parts_factory_upgrade(host);
    auto& modules = host.modules();
    // The lambdas below copy the chain pointer because the loop variable is gone when they run;
    // the descriptors must outlive these registrations.
    for (const chain_descriptor* chain : {&spaceport_chain(), &research_base_chain()}) {
        modules.add<launch_pad_bubble>(chain->launch_bubble, chain);
        modules.add<research_center_bubble>(chain->research_center_bubble, chain);
        modules.add<parts_factory_bubble>(chain->parts_factory_bubble, chain);
        modules.add<parts_factory_locked_dlg>(chain->parts_factory_locked_dlg, chain);
        modules.add<rocket_assembly_page>(chain->assembly_page, chain);
        // Works without an open assembly page: lists_for_sale is called on the class and gets the
        // chain passed in.
        host.cmd_processor().add_storage_sale_list(
            [chain](const object_info& part) { return rocket_assembly_page::lists_for_sale(*chain, part); });
        modules.add<assembly_factory_bubble>(chain->assembly_bubble, chain);
        modules.add<assembly_factory_locked_dlg>(chain->assembly_locked_dlg, chain);
        modules.add<mission_reward_info_dlg>(chain->reward_info_dlg, chain);
        modules.add<missions_dlg>(chain->mission_dlg, chain);
        modules.add<mission_complete_dlg>(chain->mission_complete_dlg, chain);
        modules.add<prototype_bubble>(chain->prototype_bubble, chain);
        modules.add<prototype_dlg>(chain->prototype_dlg, chain);
        // The build button of prototype_bubble ends here; the window gets the prototype's id and
        // looks the object up itself.
        host.scene_view().add_action(
            chain->prototype_dlg_action, [chain](game_object& prototype, const vorn_action_params&) {
                show_dialog(chain->prototype_dlg, object_dialog_params{prototype.id()});
            });
        host.dialogs().add_opener(chain->show_mission_dlg_service,
            {text_key("rocket", "TYPE"), text_key("mission", "NAME")}, [chain](const command_params& arguments) {
                show_dialog(
                    chain->mission_dlg, missions_dlg_params{arguments.text("rocket"), arguments.text("mission")});
            });
        // Only the engine opens it, for the parts factory that it names.
        host.dialogs().add_opener(
            chain->parts_factory_locked_dlg, {id_key("object").naming("room_object")}, [chain](const command_params& arguments) {
                // Without an integer in "object" the id becomes 0, and the dialog's own lookup
                // decides whether such an object exists.
                show_dialog(chain->parts_factory_locked_dlg,
                    object_dialog_params{static_cast<object_id>(arguments.find_integer("object").value_or(0))});
            });
        // A tap on the research centre opens the missions dialog on no rocket in particular.
        host.scene_view().add_action(chain->show_mission_dlg_action, [chain](game_object&, const vorn_action_params&) {
            // The opener is found by name at the tap, so it need not be registered before this
            // action.
            if (!framework().dialogs().use_opener(chain->show_mission_dlg_service, command_params()))
                errlog("[{}] no dialog service {}", chain->mechanics, chain->show_mission_dlg_service);
        });
    }
}

} // namespace city
