/*
 * Only `{value}` is replaced here; `{tb_icon}` stays in the text, which goes to the label together
 * with the icon's texture name.
 */
#include "ui_common/force_price.h"

#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/platform/strings.h"

namespace city {

void show_force_price(const widget& label, amount price)
{
    const std::string text = tr("*CityMilitaryProductionDlgForceForLable", "Force {tb_icon}{value}");
    label.set_label_data({ui_utils::get_texture_name("price_bucks_icon")}, replace_field(text, "value", price));
}

} // namespace city
