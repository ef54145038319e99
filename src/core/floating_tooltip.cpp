/*
 * Shows a line of text at a point of the desktop and animates it until it removes itself.
 * `show_tooltip` measures and places the widget, then `float_away` takes over, and its last step
 * destroys the widget, so the caller has nothing to clean up.
 */
#include "core/floating_tooltip.h"

#include "engine/engine.h"
#include "engine/ui/animation.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/windows.h"

namespace city::neighborhood_utils {
namespace {

constexpr double peak_scale = 1.2;
constexpr double drift_height = 100;

void float_away(const widget& tooltip, const callback& on_drift)
{
    using namespace animation;
    const double width = tooltip.rect().width;
    // Together with the shift of a tenth of the width made in `show_tooltip`, these offsets keep
    // the text centred while it scales from its left edge. For centre 300 and width 100, the left
    // edge is at 240 when 120 wide and at 250 when 100 wide.
    const vector2 at_peak{-0.5 * width, 0};
    const vector2 at_rest{-0.4 * width, 0};
    // The steps capture the callback and the widget handle by copy, since they run after
    // `show_tooltip` has returned.
    tooltip.add_animator(sequence({
        alpha(0, 1, 0.005),
        group({scale(0, peak_scale, 0.25), translate({}, at_peak, 0.25)}),
        group({scale(peak_scale, 1, 0.2), translate(at_peak, at_rest, 0.2)}),
        event([on_drift] { call_if_set(on_drift); }),
        group({translate(at_rest, {at_rest.x, drift_height}, 2), alpha(1, 0, 1)}),
        event([tooltip] { tooltip.hide().destroy(); }),
    }));
}

} // namespace

void show_tooltip(std::string_view text, vector2 center, const tooltip_colors& colors, tooltip_options options)
{
    const double right = options.border_right.value_or(desktop().rect().width);
    rectangle place{center.x, center.y, 100, 20};
    const widget tooltip = desktop().create_child("city_tooltip", place);

    if (const widget label = tooltip.find_child("label")) {
        label.set_caption(text)
            .set_color(colors.font)
            .set_border_color(colors.border)
            .set_outline_type(options.outline_type);
        const vector2 size = framework().dialogs().calc_text_size(text, label, options.text_box.x, options.text_box.y);
        place.width = std::min(size.x, right);
        place.height = size.y;
        // Left by half of what it gains at its largest.
        place.x = std::max(center.x - 0.1 * place.width, 0.0);
        label.set_rect({0, 0, place.width, place.height});
    }
    // The new place makes the right edge at rest meet the border: for right 1000 and width 100,
    // 940 - 40 + 100 is 1000.
    if (place.x + place.width / 2 > right)
        place.x = right - 0.6 * place.width;

    float_away(tooltip.set_rect(place).show(), options.on_complete);
}

} // namespace city::neighborhood_utils
