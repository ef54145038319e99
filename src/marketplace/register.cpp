/*
 * Connects the marketplace to the engine: its state object, its commands, the scripts of its two
 * buildings, its windows and bubbles, and an opener for the promo window. The state object is
 * plugged in as the marketplace_scripting interface, through which
 * get_marketplace_scripting_object later finds it. Windows are registered under the constants of
 * marketplace_windows.h, and the code that creates them uses the same constants, so the two cannot
 * drift apart.
 */
#include "marketplace/register.h"

#include "core/city_scriptable_buildingsite.h"
#include "engine/commands/command.h"
#include "engine/engine.h"
#include "engine/marketplace/marketplace_scripting.h"
#include "engine/module.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"
#include "marketplace/buildings/marketplace_bubbles.h"
#include "marketplace/buildings/marketplace_promo_dlg.h"
#include "marketplace/buildings/scriptable_marketplace_buildsite.h"
#include "marketplace/commands/marketplace_list_cmds.h"
#include "marketplace/commands/marketplace_own_slot_cmds.h"
#include "marketplace/dialogs/city_marketplace_global_offer_dlg.h"
#include "marketplace/dialogs/city_marketplace_own_slot.h"
#include "marketplace/dialogs/city_marketplace_owner_offer_dlg.h"
#include "marketplace/dialogs/city_marketplace_publish_owner_offer_dlg.h"
#include "marketplace/marketplace_scripting_common.h"
#include "marketplace/marketplace_windows.h"

namespace city {

void register_marketplace(engine& host)
{
    using namespace marketplace;

    // The component is added under its concrete type and plugged in by address, so both ways of
    // reaching it lead to one object and one set of records.
    host.plug_in<marketplace_scripting>(&host.add_component<marketplace_scripting_common>());
    register_marketplace_host(host);

    marketplace_publish_cmd_init();
    marketplace_get_reward_init();
    marketplace_cancel_cmd_init();
    marketplace_up_slot_priority_init();
    marketplace_buy_offer_init();
    marketplace_generate_list_cmd_init();
    marketplace_request_list_cmd_init();

    // Looked up rather than added here, so the host must already hold this component when the
    // marketplace is registered.
    auto& tables = host.component<city_scriptable_buildingsite>();
    tables.add_table(city::scriptable_marketplace_my_offers_buildsite,
        std::make_unique<marketplace::scriptable_marketplace_my_offers_buildsite>());
    tables.add_table(city::scriptable_marketplace_global_offers_buildsite,
        std::make_unique<marketplace::scriptable_marketplace_global_offers_buildsite>());

    auto& modules = host.modules();
    // One class serves both bubbles; the extra argument tells each which building it stands for.
    modules.add<marketplace_building_bubble>(my_offer_bubble_name, marketplace_building_bubble::building::my_offers);
    modules.add<marketplace_building_bubble>(global_bubble_name, marketplace_building_bubble::building::global_offers);
    modules.add<marketplace_promo_dlg>(promo_dlg_name);
    modules.add<city_marketplace_owner_offer_dlg>(owner_offer_dlg_name);
    modules.add<city_marketplace_own_slot>(own_slot_name);
    modules.add<city_marketplace_publish_owner_offer_dlg>(publish_offer_dlg_name);
    modules.add<city_marketplace_global_offer_dlg>(global_offer_dlg_name);

    host.dialogs().add_opener(
        "show_marketplace_promo_dlg", {id_key("quest_id").required()}, [](const command_params& arguments) {
            // The identifier is copied into the parameters, so a command with quest_id 42 opens
            // the window with 42. Zero stands in when no integer is found.
            show_dialog(promo_dlg_name, promo_dlg_params{arguments.find_integer("quest_id").value_or(0)});
        });
}

} // namespace city
