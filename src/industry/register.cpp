/*
 * Connects the industry features to the engine in one call. register_industry first registers the
 * petroleum, pumping and cargo ship parts and loads the industrial complex utilities, then adds
 * the windows to the module list by name. It ends with two openers, each of which turns command
 * arguments into a parameter struct and shows a window with it. Their lambdas run when a command
 * calls them, not during registration, so they capture nothing and work from the arguments alone.
 */
#include "industry/register.h"

#include "core/startup/init.h"
#include "engine/commands/command.h"
#include "engine/engine.h"
#include "engine/industry/cargo_ship.h"
#include "engine/industry/petroleum.h"
#include "engine/log.h"
#include "engine/module.h"
#include "engine/ui/dialogs.h"
#include "industry/cargo/cargo_side_windows.h"
#include "industry/cargo/city_industrial_ship_dlg.h"
#include "industry/cargo/industrial_buy_resource_dlg.h"
#include "industry/cargo/industrial_complex_utils.h"
#include "industry/mining/mining_about.h"
#include "industry/mining/mining_upgrade_panels.h"
#include "industry/petroleum/petroleum_bubbles.h"
#include "industry/petroleum/petroleum_pump_cmds.h"
#include "industry/petroleum/petroleum_pumping_station_page.h"
#include "industry/petroleum/petroleum_pumping_up_dlg.h"

namespace city {

void register_industry(engine& host)
{
    using namespace industry;

    register_petroleum(host);
    register_pumping_starts(host);
    petroleum_start_pump_init();
    petroleum_force_pump_init();
    register_cargo_ships(host);
    industrial_complex_utils::load();
    // This is an assignment, so it replaces a function set here before. It follows load, so the
    // utilities are loaded before the hook can call into them.
    host.component<shipping_hooks>().update_shipping_resources = industrial_complex_utils::update_shipping_resources;

    auto& modules = host.modules();
    modules.add<petroleum_pumping_station_page>(petroleum_pumping_station_page::name);
    register_petroleum_bubbles(modules);
    modules.add<petroleum_pumping_up_dlg>(pumping_up_dlg_name);
    modules.add<show_petroleum_info_dlg>("show_petroleum_info_dlg");
    register_cargo_side_windows(modules);
    modules.add<city_quarry_upgrade>("city_quarry_upgrade");
    modules.add<city_equipment_upgrade>("city_equipment_upgrade");
    // The show_mining_about opener passes the same constant to show_dialog, so the name has to
    // stay the same in both places.
    modules.add<mining_about>(mining_about_name);
    modules.add<city_industrial_ship_dlg>(ship_dlg_name);
    modules.add<industrial_buy_resource_dlg>(buy_resource_dlg_name);
    modules.add<is_not_built_station_dlg>(not_built_station_dlg_name);

    // A mining building's about window as its opener fills it; "count" alone leaves the lists at their defaults.
    host.dialogs().add_opener("show_mining_about",
        {number_key("count"), text_key("names", "A,B"), text_key("counts", "N,N"), text_key("images", "A,B"),
            text_key("picture", "NAME"), text_key("name"), flag_key("max_built"), text_key("upgrade_label")},
        [](const command_params& arguments) {
            mining_about_params params;
            params.materials_amount = arguments.find_integer("count");
            // The names argument decides for all three lists: counts or images given without it
            // are ignored. With names "A,B" and counts "3,5" the window gets two names and the two
            // texts "3" and "5".
            if (arguments.find("names")) {
                params.materials_names = split(arguments.text("names"), ",");
                params.materials_counts = split(arguments.text("counts"), ",");
                params.materials_images = split(arguments.text("images"), ",");
            }
            params.factory_name = arguments.text("picture");
            params.factory_descr = arguments.text("name");
            // The comparison is with the exact text, so anything but "true" gives false.
            params.max_built = arguments.text("max_built") == "true";
            params.upgr_label_name = arguments.text("upgrade_label");
            params.open_contracts_tab = dialog_service::opener_callback("mining_about contracts");
            params.open_upgrade_tab = dialog_service::opener_callback("mining_about upgrade");
            // Below the maximum the callback keeps its default.
            if (params.max_built)
                params.show_on_field = dialog_service::opener_callback("mining_about show_on_field");
            show_dialog(mining_about_name, std::move(params));
        });
    // Both arguments are required, so the lambda reads them without a test. Resources "A,B" become
    // a list of two.
    host.dialogs().add_opener("show_not_enought_resources",
        {text_key("resources", "TYPE,TYPE").required(), text_key("contract", "TYPE").required()},
        [](const command_params& arguments) {
            show_dialog(not_enought_resources_name,
                not_enought_resources_params{split(arguments.text("resources"), ","), arguments.text("contract")});
        });
}

} // namespace city
