/*
 * Fills the window for a factory stage from m_object_info and new_produce_items. on_init_dialog
 * chooses the layout by the number of products, then writes the stage's figures and up to two
 * products into it. The style supplies the layout and widget names, so they have to fit each
 * other.
 */
#include "ui_common/boxes/city_common_parts_factory_upgrade_info.h"

#include "core/ui_utils.h"
#include "core/upgrade_caption.h"
#include "engine/log.h"
#include "engine/model/bounds.h"
#include "engine/model/object_info.h"
#include "support/text.h"

namespace city {

void city_common_parts_factory_upgrade_info::on_init_dialog()
{
    host().set_theme_flags(theme_flag_close).set_bevel_type(lumo_bevel_type_none);
    if (!m_object_info) {
        conlog("[{}] ERROR! m_object_info is nill", m_style.name);
        return close();
    }

    // Null entries go first, since the count picks the layout and the products are dereferenced
    // later. No product at all still loads the "1unlock" layout, and a third one is not shown.
    std::erase(new_produce_items, nullptr);
    load_content(fmt::format("{}_{}unlock", m_style.layout_prefix, new_produce_items.size() >= 2 ? 2 : 1));
    fill_stage(*m_object_info);
    child("close_button").set_action([this] { close(); });
    fill_products();
}

void city_common_parts_factory_upgrade_info::fill_stage(const object_info& stage) const
{
    child("description").set_caption(stage.stage_name());
    ui_utils::set_picture(child("widget_texture"), stage.shop_image_path);
    fill_property("exp_widget", stage.exp, "+");
    // Consumption is shown as a loss: 5 becomes -5, while an exp of 20 reads "+20".
    fill_property("power_widget", -bounded(stage.power_consume));
    fill_property("water_widget", -bounded(stage.water_consume));
    if (m_style.shows_population)
        fill_property("max_population_increase_widget", stage.max_population_increase, "+");
}

/// Without a prefix the value follows the label's own text.
void city_common_parts_factory_upgrade_info::fill_property(
    std::string_view tag, amount value, std::optional<std::string> prefix) const
{
    // A zero hides the whole property. Without a prefix the number is appended to the present
    // caption, so a second call would append to the first figure.
    const widget label = child(tag).set_visible(value != 0).child("label");
    label.set_caption(prefix.value_or(label.caption()) + to_text(value));
}

void city_common_parts_factory_upgrade_info::fill_products() const
{
    if (new_produce_items.size() >= 2) {
        show_product("left", *new_produce_items[0]);
        show_product("right", *new_produce_items[1]);
    } else if (!new_produce_items.empty()) {
        show_product("center", *new_produce_items[0]);
    }
}

void city_common_parts_factory_upgrade_info::show_product(std::string_view place, const object_info& product) const
{
    const widget part = child(m_style.items_area).show().child(fmt::format("{}{}", m_style.item_prefix, place)).show();
    part.child("label").set_caption(product.description);
    ui_utils::set_picture(part.child("texture"), product.shop_image_path);
}

} // namespace city
