/*
 * Makes the windows, upgrades, bubbles and field classes of the unique collections known to the
 * engine by name. Modules tie a name to a type, and openers turn the arguments of a text command
 * into a parameter struct and show the window. Other code reaches these types through the same
 * strings, so a name changed here has to change wherever it is shown or opened. A window needs
 * both its module and its opener to be reachable by command, which is why the buff windows
 * register the two together.
 */
#include "unique_buildings/register.h"

#include "engine/collections/buff_receivers.h"
#include "engine/collections/register.h"
#include "engine/commands/command.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/scene/object_classes.h"
#include "engine/ui/dialogs.h"
#include "unique_buildings/airport/airport_unique_building_upgrade.h"
#include "unique_buildings/airport/city_airport_transport_upgrade.h"
#include "unique_buildings/bubbles/unique_up_bubbles.h"
#include "unique_buildings/buffs/city_beltway_bubble_collections_buff_info.h"
#include "unique_buildings/buffs/collection_baff_info_dlgs.h"
#include "unique_buildings/collection/collection_dlg.h"
#include "unique_buildings/collections_utils.h"
#include "unique_buildings/hub/center_of_unique_structures.h"
#include "unique_buildings/materials/unique_material_dlgs.h"
#include "unique_buildings/upgrade/collection_buff_upgrades.h"
#include "unique_buildings/upgrade/unique_building_upgrade.h"

namespace city {
namespace {

/// The windows of a station or a hub take its id; those of a train its type id and name. The ring road's window
/// shows the hub's share in percent or its limit.
void add_buff_opener(engine& host, std::string_view name)
{
    // The opener captures a view of the name, not its characters, so the text has to live as long
    // as the opener; the callers below pass literals. None of the keys is marked as required.
    host.dialogs().add_opener(name,
        {id_key("object").naming("room_object"), id_key("bus_id"), text_key("name"),
            choice_key("buff_type", "percent|limit")},
        [name](const command_params& arguments) {
            collection_buff_info_params params;
            params.object = arguments.find_integer("object");
            // The id decides whether there is a vehicle: bus_id 12 with name "A" gives the record
            // {12, "A"}, while a name without an id is ignored and vehicle stays empty.
            if (const auto bus_id = arguments.find_integer("bus_id"))
                params.vehicle = vehicle_record{*bus_id, arguments.text("name")};
            params.buff_type = arguments.text("buff_type");
            show_dialog(name, std::move(params));
        });
}

void add_buff_window(engine& host, std::string_view name, const two_value_receiver& receiver)
{
    // std::cref passes a reference where a plain argument could be copied, so the receiver must
    // outlive the module; a temporary must not be passed.
    host.modules().add<two_value_baff_info_dlg>(name, std::cref(receiver));
    add_buff_opener(host, name);
}

} // namespace

void register_unique_buildings(engine& host)
{
    register_engine_collections(host);

    auto& modules = host.modules();
    modules.add<unique_building_upgrade>(unique_building_upgrade::name);
    modules.add<unique_building_upgrade_info_dlg>(unique_building_upgrade_info_dlg::name);
    modules.add<beltway_unique_building_upgrade>("beltway_unique_building_upgrade");
    modules.add<mining_unique_building_upgrade>("mining_unique_building_upgrade");
    modules.add<railway_unique_building_upgrade>("railway_unique_building_upgrade");
    // The upgrade classes show these info windows by literal name, as
    // mining_unique_building_upgrade does with "mining_unique_upgrade_info_dlg", so the strings
    // must match exactly.
    modules.add<beltway_unique_upgrade_info_dlg>("beltway_unique_upgrade_info_dlg");
    modules.add<mining_unique_upgrade_info_dlg>("mining_unique_upgrade_info_dlg");
    modules.add<railway_unique_upgrade_info_dlg>("railway_unique_upgrade_info_dlg");
    modules.add<airport_unique_building_upgrade>("airport_unique_building_upgrade");
    modules.add<airport_unique_upgrade_info_dlg>("airport_unique_upgrade_info_dlg");
    modules.add<city_airport_transport_upgrade>("city_airport_transport_upgrade");
    modules.add<collection_dlg>(collection_dlg_name);
    host.cmd_processor().add_storage_sale_list(&collection_materials_page::lists_for_sale);
    modules.add<center_of_unique_structures_dlg>(center_of_unique_structures_dlg::name);
    modules.add<center_of_unique_structures_bubble>(center_of_unique_structures_bubble::name);
    // The names come from collections_utils because its functions show the windows by the same
    // constants.
    modules.add<found_unique_material_dlg>(collections_utils::found_material_dlg_name);
    modules.add<unique_material_info_dlg>(collections_utils::material_info_dlg_name);

    modules.add<airport_up_building_bubble>("airport_up_building_bubble");
    modules.add<beltway_up_building_bubble>("beltway_up_building_bubble");
    modules.add<mining_up_building_bubble>("mining_up_building_bubble");
    modules.add<railway_up_bubble>("railway_up_bubble");
    modules.add<population_picker_up_bubble>("population_picker_up_bubble");
    auto& classes = host.object_classes();
    // The three classes share one type and differ in their bubble, whose name has to be one
    // registered above. The railway and population picker bubbles get no class here.
    classes.add_class<unique_up_building>("airport_up_building", "airport_up_building_bubble");
    classes.add_class<unique_up_building>("beltway_up_building", "beltway_up_building_bubble");
    classes.add_class<unique_up_building>("mining_up_building", "mining_up_building_bubble");

    // Stations and trains share one window type; the receiver alone tells them apart.
    add_buff_window(host, "mining_station_baff_info_dlg", mining_station_receiver());
    add_buff_window(host, "mining_train_baff_info_dlg", mining_train_receiver());
    add_buff_window(host, "railway_station_baff_info_dlg", railway_station_receiver());
    add_buff_window(host, "railway_train_baff_info_dlg", railway_train_receiver());
    modules.add<airport_contract_baff_info_dlg>(airport_contract_baff_info_dlg_name);
    // This window has a type of its own and no receiver, so module and opener are added
    // separately. It still takes the common buff arguments, of which buff_type chooses percent or
    // limit.
    modules.add<city_beltway_bubble_collections_buff_info>("city_beltway_bubble_collections_buff_info");
    add_buff_opener(host, "city_beltway_bubble_collections_buff_info");

    auto& dialogs = host.dialogs();
    dialogs.add_opener("show_airport_contract_buff_info_dlg", {text_key("contract", "TYPE").required()},
        [](const command_params& arguments) { show_airport_contract_buff_info_dlg(arguments.text("contract")); });
    // Only material_id is required by the opener. The amount is not, yet the window calls fail
    // without it, so a command should carry both.
    dialogs.add_opener("show_unique_material_dlg", {text_key("material_id", "TYPE").required(), number_key("amount")},
        collections_utils::open_unique_material);
    dialogs.add_opener("show_unique_material_info_dlg", {text_key("collection_name", "NAME").required()},
        collections_utils::open_unique_material_info);
    // The opener bears the window's own name. All three arguments may be left out, and the page is
    // limited to the two listed values, of which found_unique_material_dlg uses "materials"
    // directly.
    dialogs.add_opener(collection_dlg_name,
        {text_key("collection_type", "NAME"), choice_key("opening_page_name", "builds|materials"),
            text_key("builging_group", "NAME")},
        [](const command_params& arguments) {
            show_dialog(collection_dlg_name,
                collection_dlg_params{.collection_type = arguments.text("collection_type"),
                    .opening_page_name = arguments.text("opening_page_name"),
                    .builging_group = arguments.text("builging_group")});
        });
    // The lambda drops the arguments, since the function it calls takes none.
    dialogs.add_opener("show_center_of_unique_structures_dlg", {},
        [](const command_params&) { collections_utils::show_center_of_unique_structures_dlg(); });
}

} // namespace city
