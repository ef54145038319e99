/*
 * Narrows the caption and the bevel of a dialog frame to the limits of the device, and leaves
 * desktop frames untouched.
 */
#include "ui_common/quests/frame_title.h"

#include "engine/engine.h"
#include "engine/platform/device.h"

namespace city {

void fit_frame_title(const window& framed, const title_limits& on_tablet)
{
    constexpr title_limits on_phone{.caption_width = 260, .bevel_width = 260};
    const device_info& device = framework().device();
    if (!device.is_tablet && !device.is_phone)
        return;
    // A device that reports both flags gets the tablet limits.
    const title_limits& limits = device.is_tablet ? on_tablet : on_phone;

    if (const widget caption = framed.child("dialog_title_caption"); caption.rect().width > limits.caption_width)
        caption.set_width(limits.caption_width).set_text_adjust_font_size(true);

    const widget bevel = framed.child("dialog_title_bevel");
    rectangle rect = bevel.rect();
    // The left edge only moves right and the width only shrinks: with bevel_left 65 and
    // bevel_width 415, a bevel at x 40 and 500 wide ends at x 65 and 415 wide. Without bevel_left,
    // x stays as it is.
    rect.x = std::max(rect.x, limits.bevel_left.value_or(rect.x));
    rect.width = std::min(rect.width, limits.bevel_width);
    bevel.set_rect(rect);
}

} // namespace city
