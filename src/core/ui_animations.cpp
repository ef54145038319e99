/*
 * Creates short-lived widgets on the desktop and hands them to animators that move, fade and
 * finally destroy them, so no caller has to keep them. Tooltips are made, filled and sent off one
 * after another; a picture flies along a parabola and reports its arrival through an event at the
 * end of its fade. A flight to a HUD widget can also lift that widget onto the desktop. The lifted
 * widget returns to its old parent only through later calls of step or put_all_back on the same
 * records.
 */
#include "core/ui_animations.h"

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/model/object_info.h"
#include "engine/ui/animation.h"
#include "engine/ui/layouts.h"
#include "engine/ui/windows.h"
#include "support/containers.h"

namespace city::ui_utils {
namespace {

using namespace animation;

constexpr double tooltip_spacing = 1.2; // In heights of a tooltip.
constexpr double tooltip_drift = 3;
constexpr double picture_side = 55;
constexpr double lift_seconds = 1.5;

void fill_tooltip(const widget& tooltip, const custom_tooltip& content)
{
    const widget label = tooltip.child("label").set_caption(content.text);
    if (content.icon.empty())
        return;
    // For a centred caption this is its right edge: a tooltip 200 wide with a caption of 80 gives
    // 140, where the icon begins.
    const double caption_end = (tooltip.rect().width + label.width_of_caption()) / 2;
    tooltip.child("icon").set_image_name(get_texture_name(content.icon)).set_position({caption_end, 0});
}

void float_away(const widget& tooltip)
{
    const vector2 size = size_of(tooltip.rect());
    const auto destroy = event([tooltip] { tooltip.destroy(); });
    // The fade lasts 0.005 + 0.5 + 1 = 1.505 and the growth with the drift 0.25 + 0.2 + 1 = 1.45,
    // so the tooltip is destroyed only after the drift has ended. Keep the fade the longer of the
    // two.
    tooltip.set_anchor(size / 2).add_animator(group({
        sequence({alpha(0, 1, 0.005), alpha(1, 1, 0.5), alpha(1, 0, 1), destroy}),
        sequence({scale(0, 1.2, 0.25), scale(1.2, 1, 0.2), translate({}, {0, tooltip_drift * size.y}, 1)}),
    }));
}

/// The widget comes in front of its new siblings, and stays where it is on the screen.
void adopt_in_place(const widget& parent, const widget& moved)
{
    // Read before the parent changes, as the same local position lands elsewhere under another
    // parent. From {300, 40} to {20, 10} the correction is {280, 30}.
    const vector2 before(moved.screen_rect());
    moved.set_parent(parent).raise();
    moved.move_by(before - vector2(moved.screen_rect()));
}

} // namespace

void drop_custom_tooltips(const std::vector<custom_tooltip>& tooltips, vector2 point)
{
    for (const custom_tooltip& content : tooltips) {
        const widget tooltip = desktop().create_child("tooltip");
        const vector2 size = size_of(tooltip.rect());
        tooltip.set_position({point.x - size.x / 2, point.y});
        point.y += size.y * tooltip_spacing;
        fill_tooltip(tooltip, content);
        float_away(tooltip);
    }
}

void lifted_widgets::lift(const widget& hud_widget)
{
    // A widget that is already lifted only gets its time renewed. A second record would name the
    // desktop as its old parent, and the real one would be lost.
    record* known = find_first(m_records, [&](const record& each) { return each.lifted == hud_widget; });
    if (!known) {
        known = &m_records.emplace_back(record{hud_widget, hud_widget.get_parent()});
        adopt_in_place(desktop(), hud_widget);
    }
    known->time = lift_seconds;
}

void lifted_widgets::step(double elapsed_seconds)
{
    for (record& each : m_records) {
        each.time -= elapsed_seconds;
        // One that was found on the desktop had been lifted by another window, which puts it back.
        if (each.time < 0 && each.old_parent != desktop())
            adopt_in_place(each.old_parent, each.lifted);
    }
    // Erased after the loop, because erasing inside it would invalidate the iteration. A record at
    // exactly 0 stays until the next step.
    std::erase_if(m_records, [](const record& each) { return each.time < 0; });
}

void lifted_widgets::put_all_back()
{
    // A lift sets 1.5 seconds, so a step of 3 brings even a fresh record to -1.5, and it goes
    // back.
    step(2 * lift_seconds);
}

widget play_custom_pick_animation(
    vector2 from, vector2 to, std::string_view image_name, callback on_complete, std::optional<double> side)
{
    const double size = side.value_or(picture_side);
    const widget picture =
        framework().json_ui_manager().create_widget(desktop(), "vorn_proxy_texture_widget", {0, 0, size, size});
    picture.set_tag(image_name).set_stretch(true).set_image_name(image_name).set_texture_name(image_name);

    const auto arrive = event([picture, on_complete] {
        picture.destroy();
        call_if_set(on_complete);
    });
    // All three parts last 0.6: 0.2 + 0.4 for the scale, 0.1 + 0.4 + 0.1 for the fade, and the
    // flight itself. Change them together, or the arrival event no longer coincides with the
    // landing.
    return picture.add_animator(group({
        sequence({scale(1, 1.2, 0.2), scale(1.2, 0.2, 0.4)}),
        sequence({alpha(0, 1, 0.1), alpha(1, 1, 0.4), alpha(1, 1, 0.1), arrive}),
        parabola_translate(from, to, 0.6),
    }));
}

widget play_custom_pick_animation_to_desktop_icon(vector2 from, std::string_view image_name, std::string_view hud_tag,
    lifted_widgets* lifts, callback on_complete, std::optional<double> side)
{
    // An empty tag names no HUD widget, though untagged widgets abound.
    const widget target = hud_tag.empty() ? widget() : desktop().find_child(hud_tag);
    if (!target)
        return target;
    const widget picture =
        play_custom_pick_animation(from, center_of(target.screen_rect()), image_name, std::move(on_complete), side);
    if (lifts)
        lifts->lift(target);
    // Lifting raises the target in front of its siblings on the desktop, so the picture is raised
    // after it to fly above the button.
    picture.raise();
    return picture;
}

bool play_pick_anim_for_widget(std::string_view hud_tag, vector2 from, const object_info* info)
{
    const widget target = desktop().find_child(hud_tag);
    if (!target || !info)
        return false;
    const rectangle rect = target.screen_rect();
    play_custom_pick_animation(from, {rect.x, rect.y + rect.height}, info->shop_image_path);
    return true;
}

} // namespace city::ui_utils
