/*
 * Gathers what a contract's info window shows: the types in the contract's "require_objects", each
 * joined with its description, shop image and count on the field, and the sell price that follows
 * from those counts. The controller takes the counts once, in its constructor, and the price and
 * on_add_object work from the stored copies. show_contract_info hands a controller to the window
 * as its parameters, and the opener reaches the same function from a command.
 */
#include "engine/contracts/contract_info_controller.h"

#include "engine/commands/command.h"
#include "engine/engine.h"
#include "engine/model/bounds.h"
#include "engine/model/field.h"
#include "engine/model/object_factory.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/layouts.h"
#include "support/containers.h"

namespace city {
namespace {

// The facet as read from a contract's type. Its objects still lack the description, image and
// field count, which the controller fills in on copies of its own.
struct contract_requirements {
    explicit contract_requirements(json_view source) : is_heliport(source["heliport"].flag())
    {
        for (const json_view entry : source["require_objects"].elements())
            objects.push_back({
                .type_name = entry["type"].text(),
                .max_count = entry["max_count"].small(),
                .material_count = entry["material_count"].small(),
                .buy = entry["buy"].small(),
                .sell = entry["sell"].small(),
            });
    }

    bool is_heliport;
    std::vector<require_object> objects;
};

void create_coins_icon(const widget& stub)
{
    framework().json_ui_manager().create_widget(stub, "lumo_image", stub.client_rect()).set_image_name("icon_coins");
}

} // namespace

contract_info_controller::contract_info_controller(const object_info& contract) : m_contract(&contract)
{
    for (require_object object : contract.facet<contract_requirements>().objects) {
        const object_info* info = find_info(object.type_name);
        // An entry whose type is unknown is left out, so positions in m_objects can differ from
        // those in "require_objects". The index of on_add_object counts in m_objects.
        if (!info)
            continue;
        object.description = info->description;
        object.image = info->shop_image_path;
        object.count_on_field = count_of(field().get_objects_by_type_name(object.type_name));
        m_objects.push_back(std::move(object));
    }
}

amount contract_info_controller::get_contract_sell_price() const
{
    amount price = m_contract->cost_sell_game;
    // With a cost_sell_game of 100 and one type that has a sell of 5 and 3 units on the field, the
    // price is 100 + 5 * 3 = 115.
    for (const require_object& object : m_objects)
        price = bounded_sum(price, bounded_product(object.sell, object.count_on_field));
    return price;
}

// Every contract that the engine knows deals in coins.

void contract_info_controller::create_coins_buy_icon(int, const widget& stub) const
{
    create_coins_icon(stub);
}

void contract_info_controller::create_coins_sell_icon(int, const widget& stub) const
{
    create_coins_icon(stub);
}

void contract_info_controller::on_add_object(int index) const
{
    const require_object* object = element_at(m_objects, index);
    if (!object)
        return;
    dialog_service& dialogs = framework().dialogs();
    // With a max_count of 3, a stored count of 2 opens the shop and a count of 3 brings the
    // message.
    if (object->count_on_field < object->max_count)
        dialogs.show_shop_dialog_with_category("all", object->type_name);
    else
        dialogs.show_message_box(
            {.dlg_text = tr("*ContractInfoMaximum", "This contract has no use for more of these")});
}

window show_contract_info(const object_info& contract)
{
    const bool is_heliport = contract.facet<contract_requirements>().is_heliport;
    return show_dialog(is_heliport ? contract_info_heliport_bc_dlg_name : contract_info_dlg_name,
        contract_info_dlg_params{contract_info_controller(contract)});
}

void add_contract_info_opener(dialog_service& dialogs)
{
    dialogs.add_opener(
        "show_contract_info", {text_key("contract", "TYPE").required()}, [](const command_params& arguments) {
            const object_info* contract = find_info(arguments.text("contract"));
            // show_contract_info takes a reference, so an unknown name has to end here.
            if (!contract)
                fail("there is no contract {}", arguments.text("contract"));
            show_contract_info(*contract);
        });
}

} // namespace city
