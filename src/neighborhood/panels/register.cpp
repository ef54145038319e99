/*
 * Connects the clan's smaller windows to the engine at start-up. Named openers let a command show
 * a window or run a check, and module entries tie each layout name to the class that drives it.
 * The openers depend on the neighborhood manager and are added when the host already has one,
 * whereas the info component and the modules are registered either way. The manager must therefore
 * be a component of the host before register_panels runs, or the commands will not exist.
 */
#include "neighborhood/panels/register.h"

#include "engine/commands/command.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/module.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/message_checkers.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/panels/neighborhood_panel_dialogs.h"
#include "neighborhood/panels/neighborhood_select_bubble.h"
#include "neighborhood/panels/ui_neighborhood_filter_dlg.h"
#include "neighborhood/panels/ui_neighborhood_info.h"
#include "neighborhood/panels/ui_neighborhood_invite_friend_dlg.h"
#include "neighborhood/panels/ui_neighborhood_leave_dlg.h"
#include "neighborhood/panels/ui_neighborhood_level.h"
#include "neighborhood/panels/ui_neighborhood_level_up_dlg.h"
#include "neighborhood/panels/ui_neighborhood_message_dlg.h"
#include "neighborhood/panels/ui_neighborhood_offline_gifts_dlg.h"
#include "neighborhood/panels/ui_neighborhood_show_dlg.h"
#include "neighborhood/panels/ui_neighborhood_user_tooltip.h"

namespace city {
namespace {

using neighborhood::neighborhood_manager;

/// Nothing of the game opens the window of another clan yet: a step opens it on a cached clan.
void show_neighborhood_show_dlg(neighborhood_manager& manager, std::string_view id)
{
    // The two callbacks of the parameters stay empty here, so the window has no opener to report
    // an update or a join to.
    show_dialog(neighborhood::ui_neighborhood_show_dlg,
        neighborhood::ui_neighborhood_show_params{
            .neighborhood_manager = &manager,
            .active_neighborhood = manager.get_neighborhood_info(std::string(id), true),
        });
}

/// The clan window's filter button, as a step: the search it hands back is logged.
void show_neighborhood_filter(neighborhood_manager& manager)
{
    // The name starts empty and the numeric limits come from the manager's defaults. Country,
    // access type and friendly are not named, so they keep the defaults that search_params gives
    // them.
    neighborhood::search_params search{
        .name = "",
        .min_users_count = manager.get_neighborhood_default_min_users(),
        .max_users_count = manager.get_neighborhood_default_max_users(),
        .min_level = manager.get_neighborhood_default_min_level(),
    };
    show_dialog(neighborhood::ui_neighborhood_filter_dlg,
        neighborhood::ui_neighborhood_filter_params{
            .m_out_search_params = std::move(search),
            .m_on_search_callback =
                [](const neighborhood::search_params& chosen) {
                    // An unset country or friendly flag is logged as "-", but an unset number is
                    // logged as 0, so a 0 in this line can mean either no limit given or a limit
                    // of zero.
                    vrblog("neighborhood",
                        "search filter: country={} access_type={} users={}-{} min_level={} friendly={}",
                        chosen.country.value_or("-"), chosen.access_type, chosen.min_users_count.value_or(0),
                        chosen.max_users_count.value_or(0), chosen.min_level.value_or(0),
                        chosen.friendly ? (*chosen.friendly ? "true" : "false") : "-");
                },
        });
}

} // namespace

void register_panels(engine& host)
{
    using namespace neighborhood;

    host.add_component<ui_neighborhood_info>().init();
    // The openers below capture this raw pointer and use it whenever a command runs, so the
    // manager has to outlive them.
    if (neighborhood_manager* manager = host.find_component<neighborhood_manager>()) {
        // The id is declared as required because the window is built from the clan looked up by
        // it.
        host.dialogs().add_opener("show_neighborhood_show_dlg", {text_key("id", "ID").required()},
            [manager](const command_params& arguments) { show_neighborhood_show_dlg(*manager, arguments.text("id")); });
        host.dialogs().add_opener(
            "show_neighborhood_filter", {}, [manager](const command_params&) { show_neighborhood_filter(*manager); });
        // The start-up check of the gifts that members sent while the player was away, once every milestone is in.
        host.dialogs().add_opener("check_neighborhood_offline_gifts", {}, [](const command_params&) {
            // The checker is looked up when the command runs, not at registration, so it may be
            // added later than this opener; if there is none, the command does nothing. The three
            // milestones go in as one combined mask, in a single call.
            if (const vorn_scriptable_checker* checker = framework().checkers().find_checker("offline_gifts_checker"))
                checker->invoke(
                    vorn_initial_xml_complete | vorn_friends_merge_complete | vorn_friends_event_query_complete);
        });
        // What the clan's experience growth and the start-up check do.
        host.dialogs().add_opener(
            "check_neighborhood_level_up", {}, [manager](const command_params&) { manager->check_level_up(); });
    }
    // In each line below, the template argument is a class from the panels namespace and the
    // function argument is the layout name, a constant spelled the same in the neighborhood
    // namespace. The qualifiers tell the two apart, so keep both when adding a window.
    auto& modules = host.modules();
    modules.add<panels::ui_neighborhood_leave_dlg>(neighborhood::ui_neighborhood_leave_dlg);
    modules.add<panels::ui_neighborhood_level>(neighborhood::ui_neighborhood_level);
    modules.add<panels::ui_neighborhood_level_up_dlg>(neighborhood::ui_neighborhood_level_up_dlg);
    modules.add<panels::ui_neighborhood_message_dlg>(neighborhood::ui_neighborhood_message_dlg);
    modules.add<panels::ui_neighborhood_offline_gifts_dlg>(neighborhood::ui_neighborhood_offline_gifts_dlg);
    modules.add<panels::ui_neighborhood_show_dlg>(neighborhood::ui_neighborhood_show_dlg);
    modules.add<panels::ui_neighborhood_user_tooltip>(neighborhood::ui_neighborhood_user_tooltip);
    modules.add<panels::ui_neighborhood_invite_friend_dlg>(neighborhood::ui_neighborhood_invite_friend_dlg);
    modules.add<panels::ui_neighborhood_filter_dlg>(neighborhood::ui_neighborhood_filter_dlg);
    // The two pickers are registered like the dialogs, but their openers create them as widgets on
    // their own window, then set the parameters and call set_content.
    modules.add<panels::ui_neighborhood_select_language_bubble>(neighborhood::ui_neighborhood_select_language_bubble);
    modules.add<panels::ui_neighborhood_select_type_bubble>(neighborhood::ui_neighborhood_select_type_bubble);
}

} // namespace city
