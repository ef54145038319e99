#include "offers/register.h"

#include "engine/engine.h"
#include "engine/offers/drum_action.h"
#include "engine/offers/escaped_action.h"
#include "engine/offers/money_controller.h"
#include "engine/offers/offer_hosts.h"
#include "engine/offers/payments.h"
#include "offers/dialogs/offer_sale_dlg.h"
#include "offers/dialogs/purchase_reward_boxes.h"
#include "offers/drum/drum_dlgs.h"
#include "offers/escaped/escaped_found_dlgs.h"
#include "offers/individual_offer_cmd.h"
#include "offers/individual_offer_scripting_manager.h"
#include "offers/sales/city_sales_materials_dlg.h"
#include "offers/starter_pack_cmd.h"
#include "offers/starter_pack_scripting_manager.h"

namespace city {

void register_offers(engine& host)
{
    using namespace offers;

    register_payments(host);
    register_offer_hosts(host);

    auto& starter_pack = host.add_component<starter_pack_scripting_manager>();
    starter_pack_cmd_init();
    host.modules().start(starter_pack, "starter_pack_scripting_manager");
    host.component<starter_pack_scripting>().scripting_object = &starter_pack;

    auto& individual_offer = host.add_component<individual_offer_scripting_manager>();
    individual_offer_cmd_init();
    host.modules().start(individual_offer, "individual_offer_scripting_manager");
    host.component<individual_offer_scripting>().scripting_object = &individual_offer;

    host.modules().add<offer_sale_dlg>(starter_pack_dlg_name, offer_sale::starter_pack);
    host.modules().add<offer_sale_dlg>(individual_offer_dlg_name, offer_sale::individual_offer);
    host.modules().add<in_app_purchaser_reward_info_msgbox>(purchase_reward_info_box);
    host.modules().add<in_app_purchaser_reward_success_msgbox>(purchase_reward_success_box);

    register_money_controller(host);
    register_escaped_action(host);
    register_escaped_dialogs(host);
    register_drum_action(host);
    register_drum_dialogs(host);
    register_sales_materials_dlg(host);
}

} // namespace city
