/*
 * Writes a stage's property into a plate, hides the plate when there is nothing to tell, and
 * colours it when the city is short. A missing plate is skipped without an error.
 */
#include "core/upgrade_plates.h"

#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/platform/strings.h"

namespace city::upgrade_plates {
namespace {

constexpr rgba short_color = rgba::from_shares(1, 0, 0);

void mark_short(const widget& plate, const widget& label)
{
    plate.set_image_name(ui_utils::get_device_texture_name("property_cell_bg_red"));
    label.set_color(short_color);
}

} // namespace

void set_property_widget(const widget& plate, const property_widget& property)
{
    if (!plate)
        return;
    plate.set_visible(property.value.value_or(0) != 0);
    const widget label = plate.child("label");
    if (property.value) {
        // Without a prefix the label's present caption serves as one, so such a plate is filled
        // once per loaded layout: "Power " with 5 becomes "Power 5", which a second call would
        // extend.
        const std::string prefix = property.prefix ? std::string(*property.prefix) : label.caption();
        label.set_caption(fmt::format("{}{}{}", prefix, *property.value, property.postfix));
    }
    if (property.is_short)
        mark_short(plate, label);
}

void set_property_plate(const widget& plate, const property_plate& property)
{
    if (!plate)
        return;
    const double value = property.value.value_or(0);
    plate.set_visible(value != 0);
    const std::string text = property.text_key.empty() ? "{amount}" : tr(property.text_key, "+{amount}");
    const widget label = plate.child("value");
    // The three names carry the same number, so a text may use whichever it likes.
    label.set_caption(replace_fields(text, {{"amount", value}, {"value", value}, {"points", value}}));
    if (property.is_short)
        mark_short(plate, label);
}

} // namespace city::upgrade_plates
