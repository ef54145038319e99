/*
 * Hooks the contest into the engine: the residence's object class, a refusal for building
 * purchases, the scene action that opens the residence window, the windows and pages as modules,
 * and an opener for the contest window. These are found by name, so a name registered here must
 * equal the one used where the thing is opened. Many names are shared constants, but the residence
 * window's two page names are plain strings that residence_dlg.cpp repeats.
 */
#include "competitions/contest/register.h"

#include "competitions/contest/buildings_page.h"
#include "competitions/contest/contest_utils.h"
#include "competitions/contest/factories_competition_dlg.h"
#include "competitions/contest/factories_competition_promo_dlg.h"
#include "competitions/contest/factories_competition_rating_up_dlg.h"
#include "competitions/contest/factories_competition_residence.h"
#include "competitions/contest/orders_info.h"
#include "competitions/contest/residence_bubble.h"
#include "competitions/contest/residence_dlg.h"
#include "competitions/contest/residence_orders_page.h"
#include "competitions/contest/residence_rewards_page.h"
#include "competitions/contest/top_page.h"
#include "engine/commands/command.h"
#include "engine/commands/native_commands.h"
#include "engine/engine.h"
#include "engine/model/game_object.h"
#include "engine/scene/object_classes.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialogs.h"

namespace city::competitions::contest {

void register_contest(engine& host)
{
    host.object_classes().add_class<factories_competition_residence>(residence_class_name);
    // The contest's refusal is appended, so refusals already in the list stay in force beside it.
    host.component<purchase_rules>().building_refusals.emplace_back(contest_shop_refusal);
    host.scene_view().add_action(
        action_show_factories_competition_residence_dlg, [](game_object& residence, const vorn_action_params&) {
            // The scene action names no tab, and the window opens on its orders when the tab name
            // is empty. The residence is passed as an id, not as a reference that the window would
            // have to keep alive.
            show_dialog(residence_dlg_name, residence_dlg_params{residence.id(), std::nullopt});
        });

    auto& modules = host.modules();
    modules.add<factories_competition_dlg>(contest_dlg_name);
    modules.add<factories_competition_promo_dlg>(contest_promo_dlg_name);
    modules.add<factories_competition_residence_bubble>(residence_bubble_name);
    modules.add<factories_competition_residence_dlg>(residence_dlg_name);
    modules.add<factories_competition_residence_orders_page>("factories_competition_residence_orders_page");
    modules.add<factories_competition_order_info_dlg>(order_info_dlg_name);
    modules.add<factories_competition_buildings_page>("factories_competition_buildings_page");
    modules.add<factories_competition_top_page>("factories_competition_top_page");
    modules.add<factories_competition_residence_rewards_page>("factories_competition_residence_rewards_page");
    modules.add<factories_competition_rating_up_dlg>(contest_rating_up_dlg_name);
    modules.add<factories_competition_orders_info_dlg>(factories_competition_orders_info_dlg::name);

    // Only the event id is marked as required; the page is handed on as it was read.
    host.dialogs().add_opener("show_factories_competition_dlg",
        {id_key("competition_event_id").required(), text_key("page", "NAME")}, [](const command_params& arguments) {
            show_factories_competition_dlg(arguments.integer("competition_event_id"), arguments.text("page"));
        });
}

} // namespace city::competitions::contest
