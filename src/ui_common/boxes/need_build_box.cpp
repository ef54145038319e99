/*
 * Adjusts a box that the caller has already built from its layout: one function writes a
 * building's figures into pairs of label and image, the other makes room for a long name. Neither
 * keeps any state.
 */
#include "ui_common/boxes/need_build_box.h"

#include "engine/engine.h"
#include "engine/model/object_info.h"
#include "engine/platform/formats.h"
#include "engine/ui/windows.h"
#include "support/text.h"

namespace city {

void show_building_figures(const widget& box, const object_info& building)
{
    const auto show = [&](amount value, std::string_view label, std::string_view image, const std::string& text) {
        // A zero leaves both widgets as the layout made them; nothing is hidden here.
        if (value == 0)
            return;
        box.child(label).set_caption(text);
        box.child(image).show();
    };
    const amount population = building.max_population_increase;
    show(population, "population_label", "population_image",
        "+" + framework().formats().format_digit_compact(population, false, true));
    show(building.water_consume, "water_label", "water_image", "-" + to_text(building.water_consume));
    show(building.power_consume, "power_label", "energy_image", "-" + to_text(building.power_consume));
    show(building.exp, "exp_label", "xp_image", to_text(building.exp));
}

void fit_factory_name(const widget& box)
{
    const widget name = box.child("label_factory_name");
    const double needed = std::ceil(name.height_of_caption());
    // A caption 40 high in a label of 25 gives 15: the label becomes 40 high, the box gains up to
    // 15 within the desktop's height, and both order labels move by the full 15.
    const double growth = needed - name.rect().height;
    if (growth <= 0)
        return;
    name.set_height(needed);
    box.set_height(std::min(box.rect().height + growth, desktop().rect().height));
    box.child("label_order_name").move_by({0, growth});
    box.child("label_to_complete_order_need").move_by({0, growth});
}

} // namespace city
