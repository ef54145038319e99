/*
 * Fills the parts factory's bubble: a working or ready factory shows its contract's image in the
 * matching section, and the working one adds the description.
 */
#include "boosters/bubbles/booster_type_parts_factory_bubble.h"

#include "engine/model/game_object.h"
#include "engine/model/misc_functions.h"

namespace city::boosters {

void booster_type_parts_factory_bubble::show_product_in_work(const object_info& contract)
{
    insert_product("working_widget", contract).child("description").set_caption(contract.description);
}

void booster_type_parts_factory_bubble::show_ready_product(const object_info& contract)
{
    insert_product("ready_widget", contract);
}

void booster_type_parts_factory_bubble::show_standby(const game_object& factory)
{
    if (misc_functions::object_has_avaliable_contracts(factory))
        insert("standby_widget");
    // This depends only on the contract list not being empty, so the button can stand without the
    // standby section when no contract is available.
    if (!factory.info().contracts.empty())
        insert_production_button();
}

widget booster_type_parts_factory_bubble::insert_product(std::string_view section_tag, const object_info& contract)
{
    const widget section = insert(section_tag);
    section.child("producing_texture")
        .set_image_name(contract.shop_image_path)
        .set_ready_progress_as_indicator()
        .show();
    return section;
}

} // namespace city::boosters
