/*
 * Ties window names to the dialog classes behind them, and command names to the functions that
 * open two of these windows. Each of those functions turns its command's arguments into the
 * window's parameters and shows the window by the name that register_boxes gave its module.
 */
#include "ui_common/boxes/register.h"

#include "engine/commands/command.h"
#include "engine/engine.h"
#include "engine/model/object_factory.h"
#include "engine/ui/dialogs.h"
#include "ui_common/boxes/city_common_parts_factory_upgrade_info.h"
#include "ui_common/boxes/contract_info_dlg.h"
#include "ui_common/boxes/object_info_box.h"
#include "ui_common/boxes/object_info_msgbox.h"
#include "ui_common/boxes/prize_object_info_msgbox.h"

namespace city {
namespace {

void open_object_box(const command_params& arguments)
{
    // The braces fill the parameters by position. If the lookup of the type gives null, the box
    // describes the shop item instead.
    show_dialog(object_info_msgbox_name,
        object_info_msgbox_params{
            find_info(arguments.text("type")), {arguments.text("shop_item")}, arguments.text("description")});
}

void open_stage_info(const command_params& arguments)
{
    factory_upgrade_info_params params{find_info(arguments.text("stage"))};
    // A product may be given several times, so the loop walks all arguments instead of asking for
    // one by key. Products "bread" and "cake" become two entries, in the order in which all()
    // yields them.
    for (const auto& [name, value] : arguments.all())
        if (name == "product")
            params.new_produce_items.push_back(find_info(value));
    show_dialog(factory_upgrade_info_name, params);
}

} // namespace

void register_boxes(engine& host)
{
    auto& modules = host.modules();
    modules.add<object_info_msgbox>(object_info_msgbox_name);
    modules.add<object_info_box>(clans_competitions_object_info_msgbox);
    modules.add<prize_object_info_msgbox>(prize_object_info_msgbox_name);
    modules.add<city_common_parts_factory_upgrade_info>(factory_upgrade_info_name);
    // One class serves both names; the last argument reaches its constructor and picks the
    // variant.
    modules.add<contract_info_dlg>(contract_info_dlg_name, contract_info_dlg::variant::plain);
    modules.add<contract_info_dlg>(contract_info_heliport_bc_dlg_name, contract_info_dlg::variant::heliport);

    host.dialogs().add_opener("show_object_info_msgbox",
        {text_key("type", "TYPE"), text_key("shop_item", "NAME"), text_key("description")}, open_object_box);
    // The keys have to match the names that open_stage_info reads, and said_again() goes with its
    // loop over repeated products.
    host.dialogs().add_opener("show_factory_upgrade_info",
        {text_key("stage", "TYPE"), text_key("product", "TYPE").said_again()}, open_stage_info);
    add_sale_prize_opener(host.dialogs());
    add_contract_info_opener(host.dialogs());
}

} // namespace city
