/*
 * Plugs the announcements into the engine: components first, then the dialog classes by name, then
 * the openers that let the engine open a window or call the help manager by name. An opener
 * declares the keys it takes, turns the arguments into the dialog's parameters and shows the
 * dialog under the name that its class was added with.
 */
#include "announcements/register.h"

#include "announcements/build_announce.h"
#include "announcements/build_announce_content.h"
#include "announcements/city_daily_commercial_dlg.h"
#include "announcements/cross_promo_dialog.h"
#include "announcements/cross_promo_rewards_dlg.h"
#include "announcements/fake_rating_app_dlg.h"
#include "announcements/feature_announce_dialog.h"
#include "announcements/game_help_manager.h"
#include "announcements/mirdo_event_dialog.h"
#include "announcements/rating_manager.h"
#include "announcements/social_share_builder.h"
#include "engine/announcements/cross_promo.h"
#include "engine/announcements/event_time_extension.h"
#include "engine/announcements/native_rating.h"
#include "engine/announcements/social_share.h"
#include "engine/commands/command.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/module.h"
#include "engine/quests/quests_processor.h"
#include "engine/ui/dialogs.h"

namespace city {

void register_announcements(engine& host)
{
    using namespace announcements;

    // Goes before `register_rating_manager`, which looks the native rating component up once and
    // links itself to it.
    register_native_rating(host);
    register_social_share(host);
    register_event_time_extension(host);
    register_cross_promo(host);
    // The host holds the builder as a component; the hooks get only its address.
    host.plug_in<social_share_hooks>(&host.add_component<social_share_builder>());
    register_rating_manager(host);

    host.add_component<build_announce_content>();

    // These names must equal those given to `show_dialog` and `create_dialog`, hence the shared
    // constants.
    auto& modules = host.modules();
    modules.add<fake_rating_app_dlg>(fake_rating_app_dlg_name);
    modules.add<city_daily_commercial_dlg>("city_daily_commercial_dlg");
    modules.add<mirdo_event_dialog>(mirdo_event_dialog_name);
    modules.add<build_announce>(build_announce_name);
    modules.add<build_announce_complete_dlg>(build_announce_complete_dlg_name);
    modules.add<feature_announce_dialog>(feature_announce_dialog_name);
    modules.add<cross_promo_dialog>(cross_promo_dialog_name);
    modules.add<cross_promo_rewards_dlg>(cross_promo_rewards_dlg_name);

    host.dialogs().add_opener(mirdo_event_dialog_name, {text_key("event", "NAME").required()},
        [](const command_params& arguments) { show_mirdo_event_dialog(arguments.text("event")); });
    host.dialogs().add_opener(
        feature_announce_dialog_name, {flag_key("emit_on_end")}, [](const command_params& arguments) {
            // Only the exact text "true" sets the flag.
            show_dialog(
                feature_announce_dialog_name, feature_announce_dialog_params{arguments.text("emit_on_end") == "true"});
        });
    // The engine's calls into the help manager, which it loads on the first.
    host.dialogs().add_opener("game_help_create_resources", {}, [](const command_params&) {
        // Must be read before `get_game_help_manager`, which loads the manager; afterwards it
        // would be true every time. The call that loads the manager does not go on to
        // `create_resources`.
        const bool was_loaded = framework().find_component<game_help_manager>() != nullptr;
        game_help_manager& manager = get_game_help_manager();
        if (was_loaded)
            manager.create_resources();
    });
    host.dialogs().add_opener("show_help_dialog", {}, [](const command_params&) {
        // The result of the call goes to the log only; the opener hands nothing back.
        conlog("[game_help_manager] show_help_dialog {}", get_game_help_manager().show_help_dialog());
    });
    host.dialogs().add_opener("show_contact_us_dialog", {}, [](const command_params&) {
        conlog("[game_help_manager] show_contact_us_dialog {}", get_game_help_manager().show_contact_us_dialog());
    });
    // The engine opens an offer's result with its controller.
    host.dialogs().add_opener(
        cross_promo_rewards_dlg_name, {text_key("offer", "ID").required()}, [](const command_params& arguments) {
            const cross_promo_manager* manager = get_cross_promo_manager();
            // Without a manager the offer is null, and the dialog is still shown: its controller
            // then gets a null offer and false. The test of `offer` before `is_own` keeps that
            // case from reading through null.
            const cross_promo_offer* offer = manager ? manager->get_offer(arguments.text("offer")) : nullptr;
            show_dialog(cross_promo_rewards_dlg_name,
                cross_promo_rewards_params{cross_promo_controller(offer, offer && offer->is_own)});
        });
    // The engine opens the announcement on an event or on a quest, and the reward on the event.
    host.dialogs().add_opener(
        build_announce_name, {text_key("event", "NAME"), id_key("quest_id")}, [](const command_params& arguments) {
            // Neither key is required, as the announcement may be opened on an event or on a quest
            // alone; the dialog gets both results as they were found.
            const auto* event = quests_processor().get_event_by_name(arguments.text("event"));
            show_dialog(build_announce_name, build_announce_params{event, arguments.find_integer("quest_id")});
        });
    // The reward belongs to an event, so here the name is required.
    host.dialogs().add_opener(
        build_announce_complete_dlg_name, {text_key("event", "NAME").required()}, [](const command_params& arguments) {
            show_dialog(build_announce_complete_dlg_name,
                build_announce_complete_params{quests_processor().get_event_by_name(arguments.text("event"))});
        });
}

} // namespace city
