/*
 * Fills the upgrade pages of the seasonal warehouse, workroom, building site, toy factories and
 * airballoon. The constructors hand a style to common_upgrade_panel, and the overrides of
 * load_resource and fill_next_stage add what is particular to a page. They read curr_object_info
 * as the present stage and take the next one as an argument or from get_produced_obj_info. The
 * airballoon page stands apart: it fills both halves itself without calling the base
 * load_resource. register_workshop_upgrade_pages adds the pages under their names, together with
 * the cells of their lists.
 */
#include "events/workshops/workshop_upgrade_pages.h"

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/model/object_states.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/transport/station.h"
#include "engine/ui/dialog.h"
#include "engine/ui/list.h"
#include "engine/workshops/buildsite_records.h"
#include "engine/workshops/toy_product.h"
#include "events/new_year_2019/new_year_2019_manager.h"
#include "events/new_year_2019/new_year_2019_utils.h"
#include "events/new_year_2019/snow_glade/seasonal_upgrade_cell.h"
#include "events/workshops/christmas_warehouse_capacity.h"
#include "events/workshops/new_year_2020_factory_produce_manager.h"
#include "ui_common/boxes/factory_upgrade_info_params.h"

namespace city::new_year {
namespace {

constexpr int wide_list_cell_count = 3;
constexpr double wide_list_drop = 15;

/// On anything larger than a phone the material list shows three cells, a little lower.
void widen_construction_list(const widget& list)
{
    // A missing list is accepted, so callers can pass the result of find_child directly.
    if (list && !framework().device().is_phone)
        list_widget(list).set_visible_count(wide_list_cell_count).move_by({0, wide_list_drop});
}

// The settings shared by the pages here; a constructor that needs others changes them on the
// returned copy.
upgrade_panel_style family_style(std::string_view layout)
{
    return {.layout = layout, .moves_construction_list = true, .sets_middle_panel = true};
}

} // namespace

// Follows the stage's first contract to the object it produces. The result is null when the stage
// has no contracts, the contract's info is not found, it names no product, or the product's info
// is not found, so callers must test it.
const object_info* first_contract_model(const object_info& stage)
{
    if (stage.contracts.empty())
        return nullptr;
    const object_info* contract = find_info(stage.contracts.front());
    return contract && !contract->produce_model.empty() ? find_info(contract->produce_model) : nullptr;
}

// The base needs the finished style when it is constructed, before this class has a body to run,
// so a lambda called on the spot prepares it.
christmas_warehouse_upgrade::christmas_warehouse_upgrade()
    : common_upgrade_panel([] {
          upgrade_panel_style style = family_style(name);
          style.info_button = upgrade_info_button::every_device;
          return style;
      }())
{
}

void christmas_warehouse_upgrade::fill_next_stage(const object_info& next)
{
    fill_after_half_widgets(next);
    // Shows the gain and not the new total: with 50 places now and 80 at the next stage the value
    // is 30, passed along with a plus sign.
    set_property_widget("shed_capacity_widget",
        {next.facet<christmas_warehouse_info>().shed_capacity -
                curr_object_info->facet<christmas_warehouse_info>().shed_capacity,
            "+"});
}

new_year_2019_tools_factory_upgrade::new_year_2019_tools_factory_upgrade()
    : common_upgrade_panel([] {
          upgrade_panel_style style = family_style(name);
          style.info_button = upgrade_info_button::every_device;
          style.shows_side_frame = true;
          return style;
      }())
{
}

void new_year_2019_tools_factory_upgrade::load_resource()
{
    // The base loads the page first, and the custom part is looked up afterwards. The "+1" is
    // written when the present stage has a contract product and the layout has that part.
    common_upgrade_panel::load_resource();
    if (first_contract_model(*curr_object_info))
        if (const widget part = find_child("tool_part_custom"))
            part.find_child("image_label").set_caption("+1");
}

void new_year_2019_tools_factory_upgrade::fill_next_stage(const object_info& next)
{
    fill_after_half_widgets(next);
}

void new_year_2019_tools_factory_upgrade::info_button_action(const object_info& next)
{
    // The window receives pointers to the next stage's info and a list that nothing in this class
    // fills.
    show_dialog(factory_upgrade_info_name, factory_upgrade_info_params{&next, new_produce_items});
}

// The layout's name differs from the name under which the page is registered, so a change to one
// must not be carried over to the other. The family's shift of the material list is turned off
// here.
tools_factory_buildsite_upgrade::tools_factory_buildsite_upgrade()
    : common_upgrade_panel([] {
          upgrade_panel_style style = family_style("new_year_2019_tools_factory_buildsite_upgrade");
          style.moves_construction_list = false;
          style.shows_side_frame = true;
          return style;
      }())
{
}

void tools_factory_buildsite_upgrade::load_resource()
{
    // An empty plot is shown as the first building that it carries, for as long as the page lives.
    if (curr_object_info->facet<object_states_info>().is_buildingplace) {
        // The swap has to come before the base's load_resource, so that the base and the lookups
        // below work on the building instead of the plot. If the plot carries nothing, or its
        // first entry has no info, curr_object_info stays as it was.
        const auto& carried = curr_object_info->facet<buildingplace_info>().build;
        if (const object_info* first = carried.empty() ? nullptr : find_info(carried.front()))
            curr_object_info = first;
    }
    common_upgrade_panel::load_resource();
    find_child("build_label_description")
        .set_caption(tr("*CityNewYear2019SnowGladeReward", "An elf with gifts may appear on this site"));
    widen_construction_list(find_child("construction_spinboard"));
    // With no further stage the product picture is left as the layout has it.
    if (const object_info* next = get_produced_obj_info(*curr_object_info))
        show_next_product(*next);
    // The page can be shown without an object on the field; then there is no lock to test. This
    // comes last because show_lock hides the list that was just widened.
    if (const game_object* site = get_object(); site && is_need_lock_message(*site))
        show_lock();
}

void tools_factory_buildsite_upgrade::fill_next_stage(const object_info& next)
{
    fill_after_half_widgets(next);
}

// Changes the picture when both the product and the widget exist; either one missing leaves the
// page untouched.
void tools_factory_buildsite_upgrade::show_next_product(const object_info& next) const
{
    const object_info* model = first_contract_model(next);
    const widget part = find_child("tool_part_custom");
    if (model && part)
        ui_utils::set_picture(part.find_child("texture"), model->shop_image_path);
}

// Swaps the material list for the three lock widgets. Nothing here reverses it, so it holds until
// the page is loaded again.
void tools_factory_buildsite_upgrade::show_lock() const
{
    find_child("construction_spinboard").hide();
    for (const std::string_view tag : {"substrate_lock", "image_lock", "label_substrate_lock"})
        find_child(tag).show();
}

new_year_2020_factory_upgrade::new_year_2020_factory_upgrade() : common_upgrade_panel(family_style(name)) {}

void new_year_2020_factory_upgrade::fill_next_stage(const object_info& next)
{
    fill_after_half_widgets(next);
    // Not every layout has to carry this picture; without it the quantity is not set either.
    const widget picture = find_child("produce_item_texture");
    if (!picture)
        return;
    // A product's rules of its own for this page; the factories' own are left as they are.
    produce_manager product;
    // When init fails, the picture and the quantity keep the layout's values. The lines below need
    // a successful init, since they dereference the produced object's info.
    if (!product.init(next.facet<toy_product_info>().produce_item))
        return;
    // The picture is taken from the produced toy's info, whereas the quantity comes from the rules
    // set up by init. A yield of 3 is written as "x3".
    ui_utils::set_picture(picture, product.produce_object_info()->facet<toy_product_info>().shop_small_image_path);
    find_child("quantity").set_caption("x" + to_text(product.get_produce_quantity()));
}

new_year_2020_airballoon_upgrade::new_year_2020_airballoon_upgrade() : common_upgrade_panel(family_style(name)) {}

// Each early return leaves the rest of the page unfilled, with an error in the log.
void new_year_2020_airballoon_upgrade::load_resource()
{
    const new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager();
    if (!manager)
        return errlog("[{}] [ load_resource ] new year manager is nil", name);
    // Must be set before get_on_next_stage_delta_capacity runs, because that method compares item
    // names with it.
    m_capacity_resource = manager->get_new_year_airballoon_capacity();
    if (m_capacity_resource.empty())
        return errlog("[{}] [ load_resource ] capacity_resource is empty", name);

    fill_half(*curr_object_info, "before", object_stage_current_number);
    if (const object_info* next = get_produced_obj_info(*curr_object_info))
        fill_half(*next, "after", object_stage_next_number);
    // Shows the total after the upgrade: with 10 in the room's store and 5 from the next stage the
    // label reads 15. At the last stage the gain is 0 and the present value stands.
    const amount current = get_room_resource_manager().get_value(m_capacity_resource);
    find_child("capacity_value_up_label").set_caption(to_text(current + get_on_next_stage_delta_capacity()));
    if (const object_info* resource = find_info(m_capacity_resource))
        ui_utils::set_picture(find_child("airballoon_max_capacity_image"), resource->shop_image_path);
    widen_construction_list(find_child("construction_spinboard"));
}

// Searches the next stage's "on_replace" rolls for the capacity resource and returns the minimum
// quantity of the first match. Later matches are not added: items of 5 and 3 give 5, not 8. No
// next stage or no match gives 0.
amount new_year_2020_airballoon_upgrade::get_on_next_stage_delta_capacity() const
{
    const object_info* next = get_produced_obj_info(*curr_object_info);
    if (!next)
        return 0;
    for (const vorn_drop_roll_info& roll : next->get_drop_action_rolls("on_replace"))
        for (const vorn_reward_item& item : roll.items)
            if (item.type_name == m_capacity_resource)
                return item.min_quantity;
    return 0;
}

void register_workshop_upgrade_pages(engine& host)
{
    register_buildsite_lock_state(host);
    module_registry& modules = host.modules();
    modules.add<christmas_warehouse_upgrade>(christmas_warehouse_upgrade::name);
    modules.add<new_year_2019_tools_factory_upgrade>(new_year_2019_tools_factory_upgrade::name);
    modules.add<tools_factory_buildsite_upgrade>(tools_factory_buildsite_upgrade::name);
    modules.add<new_year_2020_factory_upgrade>(new_year_2020_factory_upgrade::name);
    modules.add<new_year_2020_airballoon_upgrade>(new_year_2020_airballoon_upgrade::name);
    // Three cell names share the workshop style; the toy factory cell below takes a style of its
    // own.
    for (const std::string_view cell : {"christmas_warehouse_upgrade_cell", "new_year_2019_tools_factory_upgrade_cell",
             "tools_factory_buildsite_upgrade_cell"})
        modules.add<seasonal_upgrade_cell>(cell, workshop_upgrade_cell_style());
    modules.add<seasonal_upgrade_cell>("new_year_2020_upgrade_cell", toy_factory_upgrade_cell_style());
}

} // namespace city::new_year
