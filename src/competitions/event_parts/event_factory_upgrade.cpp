/*
 * Fills the part of the upgrade tab that concerns the next stage, and the information window
 * opened from it. Filling the stage resolves the names it unlocks into `new_produce_items`, which
 * the tab shows in its slots and the information button later hands to the window. The button
 * therefore depends on the last fill. The window itself works from the object info in its
 * parameters and builds one cell for each contract.
 */
#include "competitions/event_parts/event_factory_upgrade.h"

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/furniture/furniture_workshops.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/ui/info_plate.h"
#include "engine/ui/list.h"
#include "support/containers.h"

namespace city::event_parts {

event_factory_upgrade::event_factory_upgrade(event_upgrade_style style)
    : common_upgrade_panel({.layout = style.layout, .info_button = upgrade_info_button::every_device}), m_style(style)
{
}

void event_factory_upgrade::fill_next_stage(const object_info& next)
{
    fill_after_half_widgets(next);
    // Emptied first, as the method may run again for another stage and would otherwise add to the
    // earlier products.
    new_produce_items.clear();
    for (const std::string& type_name : next.facet<stage_unlocks>().unlock_contracts) {
        // A name that cannot be found is logged and skipped, so the vector holds no null pointers
        // and the code below may dereference its entries.
        if (const object_info* product = find_info(type_name))
            new_produce_items.push_back(product);
        else
            conlog("[{}] Cant find item {}", m_style.name, type_name);
    }
    // The slots depend on how many products were found, not on how many names were listed: two
    // names with one unknown give a single picture in the centre. With three or more, the first
    // two are shown, while the whole vector still goes to the information window.
    if (new_produce_items.size() >= 2) {
        show_product("tool_part_left", *new_produce_items[0]);
        show_product("tool_part_right", *new_produce_items[1]);
    } else if (!new_produce_items.empty()) {
        show_product("tool_part_center", *new_produce_items[0]);
    }
}

void event_factory_upgrade::show_product(std::string_view slot, const object_info& product) const
{
    const widget area = find_child("unlock_tool_parts");
    // A layout may lack the area or the slot; an empty widget then stands in and nothing is drawn.
    const widget shown = area ? area.show().find_child(slot) : widget();
    if (shown)
        ui_utils::set_picture(shown.show().child("texture"), product.shop_image_path);
}

void event_factory_upgrade::info_button_action(const object_info& next)
{
    // The stage is passed by pointer, so it has to outlive the window's use of it; the products
    // are the ones gathered by the last `fill_next_stage()`.
    show_dialog(factory_upgrade_info_name, factory_upgrade_info_params{&next, new_produce_items});
}

void event_factory_info_dlg::on_init_dialog()
{
    host().set_theme_flags(theme_flag_close).set_bevel_type(lumo_bevel_type_none);
    // Everything below reads the object info, so without it the window stops before its layout is
    // loaded.
    if (!m_object_info)
        return errlog("[{}] ERROR! m_object_info is nill", module_name());

    m_contracts = m_object_info->contracts;
    load_content(m_layout);
    child("description").set_caption(m_object_info->description);
    child("close_button").set_action([this] { close(); });
    ui_utils::set_picture(child("cell_texture"), m_object_info->shop_image_path);

    const widget plate = child("property_widget_bg");
    // Moves the plate to its parent's origin and keeps its size, before its client area is used to
    // place the properties.
    plate.set_rect({0, 0, plate.rect().width, plate.rect().height});
    misc_functions::add_property_widget(plate, plate.client_rect(), m_object_info->type_name);

    const auto create_cell = [this](const widget& list, int index, const rectangle& rect) {
        const widget cell = list.create_child(m_cell_layout, rect);
        const std::string* name = element_at(m_contracts, index);
        const object_info* contract = name ? find_info(*name) : nullptr;
        // Two lookups lead from a contract name to the picture: first the contract, then the
        // product named by its `produce_model`. If either fails, the cell stays but gets no
        // picture, so the cells still match `m_contracts` by index.
        if (const object_info* product = contract ? find_info(contract->produce_model) : nullptr)
            ui_utils::set_picture(cell.child("cell_texture"), product->shop_image_path);
        return cell;
    };
    list_widget(child("spinboard"))
        .set_delegate({[this] { return count_of(m_contracts); }, create_cell})
        .update_content();
}

} // namespace city::event_parts
