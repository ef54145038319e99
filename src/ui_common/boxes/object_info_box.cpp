/*
 * Shows one item on the plate under a title, once the base class has loaded the layout. The title
 * is the shop item's name, a clan item's hint or the type's description.
 */
#include "ui_common/boxes/object_info_box.h"

#include "engine/model/object_info.h"
#include "engine/platform/strings.h"
#include "engine/ui/info_plate.h"

namespace city {
namespace {

/// What only the items of a clan have.
struct clan_item_info {
    explicit clan_item_info(json_view source) : hint_description_template(source["hint_description_template"].text()) {}

    std::string hint_description_template;
};

} // namespace

void object_info_box::on_init_dialog()
{
    open_box();
    child("dialog_title").set_caption(tr("*CityInformationButtonText", "Information"));

    const info_plate_widget plate(child("info_plate"));
    // Without a plate the item's title is not set either; the dialog title is already in place.
    if (!plate)
        return;
    show_item(plate);
    child("object_title").set_caption(title());
    plate.layout_controls();
}

std::string object_info_box::title() const
{
    if (!m_object_info)
        return m_shop_item.name;
    // An empty client string falls through to the description, so a clan item without a hint is
    // titled like other types.
    if (m_object_info->kind == "city_neighborhood_item_info")
        if (auto hint = get_client_string(m_object_info->facet<clan_item_info>().hint_description_template);
            !hint.empty())
            return hint;
    return m_object_info->description;
}

} // namespace city
