/*
 * Wires the seasonal location into the engine at startup. The manager is created and initialised
 * first, then come the command set-ups and the clickers, and last the windows, scripts and cells
 * that the engine opens by name. The chests and the snow glade add their own parts through their
 * own functions.
 */
#include "events/new_year_2019/register.h"

#include "engine/engine.h"
#include "engine/ui/windows.h"
#include "events/new_year_2019/board/board_order_bubble_dlg.h"
#include "events/new_year_2019/board/board_orders_dlg.h"
#include "events/new_year_2019/board/board_orders_info_dlg.h"
#include "events/new_year_2019/board/board_orders_need_build_dlg.h"
#include "events/new_year_2019/board/next_board_order_bubble_dlg.h"
#include "events/new_year_2019/board/room_board_commands.h"
#include "events/new_year_2019/chests/chests_and_keys_manager.h"
#include "events/new_year_2019/clickers/clicker_commands.h"
#include "events/new_year_2019/clickers/clicker_tutorial_custom_script.h"
#include "events/new_year_2019/clickers/ny_2019_clickers.h"
#include "events/new_year_2019/clickers/ny_2019_clickers_progress_bar.h"
#include "events/new_year_2019/clickers/show_new_year_2019_clickers.h"
#include "events/new_year_2019/new_year_2019_dialogs.h"
#include "events/new_year_2019/new_year_2019_manager.h"
#include "events/new_year_2019/show_new_year_2019_dialogs.h"
#include "events/new_year_2019/snow_glade/snow_glade_upgrade.h"

namespace city::new_year {

void register_new_year_2019(engine& host)
{
    host.add_component<new_year_2019_manager>().on_init_script(host);
    room_board_commands_init();
    gen_click_object_init();
    get_click_reward_init();
    fake_gen_click_object_init();
    // The host gets the component under its interface type, which is how the manager looks the
    // clickers up. Until this line has run, that lookup yields null and the manager skips its
    // clicker steps.
    host.plug_in<ny_2019_clickers>(&host.add_component<ny_2019_clickers_manager>());

    module_registry& modules = host.modules();
    modules.add<board_orders_dlg>(board_orders_dlg_name);
    modules.add<board_order_bubble_dlg>(board_order_bubble_dlg_name);
    modules.add<next_board_order_bubble_dlg>(next_board_order_bubble_dlg_name);
    modules.add<board_orders_need_build_dlg>(board_orders_need_build_dlg_name);
    modules.add<board_orders_info_dlg>("board_orders_info_dlg");
    modules.add<show_new_year_2019_dialogs>(show_dialogs_script_name);
    // A script that quest goals open as a custom action is registered twice under one name: as a
    // module and with an opener. The clicker tutorial script below is registered as a module
    // alone.
    add_custom_action_opener(host, show_dialogs_script_name);
    modules.add<ny_2019_clickers_progress_bar>(clickers_progress_bar_name);
    host.windows().declare_tag(clickers_progress_bar_tag);
    modules.add<clicker_tutorial_custom_script>(clicker_tutorial_custom_script::name);
    modules.add<show_new_year_2019_clickers>(show_new_year_2019_clickers::name);
    add_custom_action_opener(host, show_new_year_2019_clickers::name);
    register_new_year_2019_chests(host);
    register_snow_glade(host);
}

} // namespace city::new_year
