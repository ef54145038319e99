/*
 * Moves a dialog's title, its plate and the main plate to the figures of the current device's row.
 * The font adjustment comes before the row is chosen, so it also applies where no row fits and the
 * layout stays.
 */
#include "ui_common/title_fit.h"

#include "engine/engine.h"
#include "engine/platform/device.h"

namespace city {
namespace {

const title_fit::device_row* row_for_device(const title_fit& fit)
{
    const device_info& device = framework().device();
    if (device.is_tablet)
        return &fit.tablet;
    if (device.is_phone)
        return &fit.phone;
    return nullptr;
}

// An empty x or width falls back to the widget's present one, and y and height are never changed.
void place_title_part(const widget& part, std::optional<double> x, std::optional<double> width)
{
    rectangle rect = part.rect();
    rect.x = x.value_or(rect.x);
    rect.width = width.value_or(rect.width);
    part.set_rect(rect);
}

} // namespace

void fit_dialog_title(const widget& window, const title_fit& fit)
{
    const widget caption = window.find_child("dialog_title_caption");
    caption.set_text_adjust_font_size(true);
    const title_fit::device_row* row = row_for_device(fit);
    if (!row)
        return;
    place_title_part(caption, row->title_x, row->title_width);
    // The plate follows the caption's figure unless the row gives its own, separately for x and
    // width.
    place_title_part(window.find_child("dialog_title_bevel"), row->title_bevel_x ? row->title_bevel_x : row->title_x,
        row->title_bevel_width ? row->title_bevel_width : row->title_width);
    if (const widget bevel = window.find_child("bevel"); bevel && row->bevel_height) {
        rectangle rect = bevel.rect();
        // The sum of y and height stays: y 100 and height 400 with a row of 357 become y 143 and
        // height 357, still 500 together. The old height must be read before it is overwritten.
        rect.y += rect.height - *row->bevel_height;
        rect.height = *row->bevel_height;
        bevel.set_rect(rect);
    }
}

} // namespace city
