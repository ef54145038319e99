/*
 * Wires the offers into the engine in one call. A feature's engine-side registration comes ahead
 * of its windows, which are added under the names they are opened by. Features with a manager also
 * create it as a component, register its command and start it as a module; those with a scripting
 * host hand the manager over there last. The lottery checker is hooked to game state changes
 * instead.
 */
#include "offers/register.h"

#include "engine/engine.h"
#include "engine/offers/certificates.h"
#include "engine/offers/coins_to_gold.h"
#include "engine/offers/drum_action.h"
#include "engine/offers/escaped_action.h"
#include "engine/offers/gambling_alerts.h"
#include "engine/offers/lottery_ticket.h"
#include "engine/offers/money_controller.h"
#include "engine/offers/offer_hosts.h"
#include "engine/offers/payments.h"
#include "engine/offers/restart_events.h"
#include "engine/quests/quest_windows.h"
#include "engine/ui/message_checkers.h"
#include "offers/certificates/buildmaterial_certificates.h"
#include "offers/coins_to_gold/c2c_common.h"
#include "offers/coins_to_gold/coins_to_gold_dlg.h"
#include "offers/coins_to_gold/coins_to_gold_receive_reward.h"
#include "offers/dialogs/offer_sale_dlg.h"
#include "offers/dialogs/purchase_reward_boxes.h"
#include "offers/drum/drum_dlgs.h"
#include "offers/escaped/escaped_found_dlgs.h"
#include "offers/gambling/gambling_alerts.h"
#include "offers/individual_offer_cmd.h"
#include "offers/individual_offer_scripting_manager.h"
#include "offers/lottery/lottery_ticket.h"
#include "offers/restarts/restart_event_button.h"
#include "offers/restarts/restart_event_cmd.h"
#include "offers/restarts/restart_event_confirm_dlg.h"
#include "offers/restarts/restart_event_place_bubble.h"
#include "offers/restarts/restart_event_sales_scripting_manager.h"
#include "offers/restarts/start_event_sale_cmd.h"
#include "offers/sales/city_sales_materials_dlg.h"
#include "offers/starter_pack_cmd.h"
#include "offers/starter_pack_scripting_manager.h"

namespace city {

void register_offers(engine& host)
{
    using namespace offers;

    register_payments(host);
    register_offer_hosts(host);

    // The starter pack comes ahead of the individual offer, whose manager asks this scripting
    // object whether the pack runs and takes an unset one as no.
    auto& starter_pack = host.add_component<starter_pack_scripting_manager>();
    starter_pack_cmd_init();
    host.modules().start(starter_pack, "starter_pack_scripting_manager");
    host.component<starter_pack_scripting>().scripting_object = &starter_pack;

    auto& individual_offer = host.add_component<individual_offer_scripting_manager>();
    // The command is registered before the manager starts, because the manager's on_timer may lead
    // to sending it.
    individual_offer_cmd_init();
    host.modules().start(individual_offer, "individual_offer_scripting_manager");
    // Until this pointer is set, get_individual_offer_manager returns null and the start command's
    // handler fails. The host gets a plain pointer, so the component has to outlive its use there.
    host.component<individual_offer_scripting>().scripting_object = &individual_offer;

    // One window class serves both offers; the enum value passed along with the name tells them
    // apart.
    host.modules().add<offer_sale_dlg>(starter_pack_dlg_name, offer_sale::starter_pack);
    host.modules().add<offer_sale_dlg>(individual_offer_dlg_name, offer_sale::individual_offer);
    host.modules().add<in_app_purchaser_reward_info_msgbox>(purchase_reward_info_box);
    host.modules().add<in_app_purchaser_reward_success_msgbox>(purchase_reward_success_box);

    register_restart_events(host);
    auto& restart_sales = host.add_component<restart_event_sales_scripting_manager>();
    start_event_sale_cmd_init();
    host.modules().start(restart_sales, "restart_event_sales_scripting_manager");
    host.component<restart_event_sales_host>().scripting_object = &restart_sales;

    restart_event_init();
    host.modules().add<restart_event_button>(restart_event_button_name);
    host.modules().add<restart_event_confirm_dlg>(restart_event_confirm_dlg_name);
    host.modules().add<restart_event_place_bubble>("restart_event_place_bubble");

    register_coins_to_gold(host);
    host.modules().add<coins_to_gold_dlg>(coins_to_gold_dlg_name);
    host.modules().add<coins_to_gold_anons>(coins_to_gold_anons_name);
    host.modules().add<coins_to_gold_receive_reward>(coins_to_gold_reward_name);
    host.modules().add<coins_to_gold_final>(coins_to_gold_final_name);

    register_gambling_alerts(host);
    host.modules().add<city_gambling_minigames_chips_allert_dlg>(chips_alert_dlg_name);
    host.modules().add<gambling_exchange_complete>(exchange_complete_dlg_name);

    register_buildmaterial_certificates(host);
    host.modules().add<buildmaterial_certificate_promo_dlg>(certificate_promo_dlg_name);
    host.modules().add<city_show_buildmaterial_certificate>(certificate_panel_name);
    host.modules().add<city_buildmaterial_certificate_bubble>(certificate_bubble_name);
    // Links the promo window to quests: the quest's id is all that is passed on to the dialog.
    quest_windows().add_window(certificate_promo_dlg_name, [](const vorn_quest& quest) {
        return show_dialog(certificate_promo_dlg_name, certificate_promo_params{quest.id});
    });

    register_lottery_ticket(host);
    auto& lottery_checker = host.add_component<lottery_ticket_checker>();
    // Registered ahead of the hook below, since a state change can make the checker schedule this
    // command.
    start_lottery_ticket_action_init();
    host.modules().start(lottery_checker, lottery_ticket_checker_name);
    // The name has to match the one change_game_state looks up, or it finds no checker and the
    // ticket is not queued. The lambda refers to the component itself, so the component must live
    // as long as the checker can call it.
    host.checkers()
        .create_checker(
            lottery_ticket_checker_name, [&lottery_checker](unsigned) { lottery_checker.change_game_state(); })
        .hear_state_changes();
    host.modules().add<lottery_ticket_dlg>("lottery_ticket_dlg");

    register_money_controller(host);
    register_escaped_action(host);
    register_escaped_dialogs(host);
    register_drum_action(host);
    register_drum_dialogs(host);
    register_sales_materials_dlg(host);
}

} // namespace city
