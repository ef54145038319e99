/*
 * Restyles the competition button's timer and shows or hides its booster background. dress_timer
 * picks one of two looks by whether an action is given, adds or hides the multiplier icon and then
 * applies the look's geometry, colours and texture. The timer widget's own tag is the state kept
 * between calls. update_booster_bg is independent of that and follows the competition to its event
 * and the event's booster.
 */
#include "competitions/manager/competition_button_look.h"

#include "boosters/boosters_utils.h"
#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/competitions/competition_registry.h"
#include "engine/engine.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/ui/layouts.h"

namespace city::competitions::competition_button_look {
namespace {

// A look that names no ninepatch holds a default one, which dress_timer still applies, so the
// borders of the plain look do not stay on the multiplied one.
struct timer_look {
    std::string_view tag;
    std::string_view image;
    rectangle rect;
    ninepatch_info ninepatch;
    rectangle label_rect;
    rgba label_color;
    text_shadow label_shadow;
};

struct multiplier_look {
    rectangle icon_rect;
    rectangle label_rect;
    vector2 shadow_size;
    int font_size;
};

// The multiplied look has a narrower time label to leave room for the icon of
// create_multiply_icon: on a tablet the label ends at 2 + 43 = 45, where the icon begins, while
// the plain label runs on to 2 + 67 = 69 of 71.
timer_look get_competition_timer_config(bool is_multiply)
{
    const bool is_tablet = framework().device().is_tablet;
    if (is_multiply)
        return {
            .tag = "competition_timer_bg_x2",
            .image = "top_competition_timer_x2",
            .rect = is_tablet ? rectangle{0, 0, 71, 19} : rectangle{0, 0, 48, 15},
            .label_rect = is_tablet ? rectangle{2, 0, 43, 21} : rectangle{1, 0, 30, 15},
            .label_color = rgba::from_shares(1, 1, 1),
            .label_shadow = {rgba::from_shares(0, 0, 0, 0.294), {0, 1}},
        };
    const double border = is_tablet ? 7 : 5;
    return {
        .tag = "competition_timer_bg",
        .image = "top_competition_timer",
        .rect = is_tablet ? rectangle{0, 0, 71, 21} : rectangle{0, 0, 48, 15},
        .ninepatch = {.offsets = {border, 0, border, 0}, .tile_flag = 3},
        .label_rect = is_tablet ? rectangle{2, 0, 67, 21} : rectangle{1, 0, 47, 15},
        .label_color = rgba::from_shares(0.55, 0.15, 0.2),
        .label_shadow = {rgba::from_shares(1, 1, 1), {1, -1}},
    };
}

// The layout text is a fmt pattern: doubled braces come out as single JSON braces, and the three
// empty pairs take the shadow's x, its y and the font size, in that order. On a phone the icon
// spans 30 to 50 on a timer 48 wide, so it overhangs the right edge by 2.
widget create_multiply_icon(const widget& timer)
{
    constexpr multiplier_look phone{{30, -2, 20, 20}, {0, 1, 18, 18}, {0, -1}, 9};
    constexpr multiplier_look tablet{{45, -4, 30, 29}, {2, 2, 25, 25}, {1, -1}, 12};
    constexpr std::string_view label = R"({{"type": "lumo_label", "text_halign": "center", "text_valign": "center",
        "color": [224, 0, 0, 255], "text_shadow": true, "shadow_color": [255, 255, 255, 255], "shadow_size": [{}, {}],
        "font": {{"face": "Arial-BoldMT.otf", "size": {}}}}})";
    const multiplier_look& look = framework().device().is_tablet ? tablet : phone;

    layout_manager& builder = framework().json_ui_manager();
    const widget icon = builder.create_widget(timer, "lumo_image", look.icon_rect).set_tag("multiply_icon");
    builder
        .create_from_string(
            fmt::format(label, look.shadow_size.x, look.shadow_size.y, look.font_size), "multiply_label", icon)
        .set_rect(look.label_rect)
        .set_text_adjust_font_size(true)
        .set_single_line(true);
    return icon.set_image_name(ui_utils::get_device_texture_name("top_competition_icon_x2")).set_stretch(true);
}

void show_multiplier(const widget& timer, double multiply_points)
{
    // The icon is built on first need and found by its tag afterwards; dress_timer hides it rather
    // than removing it, hence the show here.
    widget icon = timer.find_child("multiply_icon");
    if (!icon)
        icon = create_multiply_icon(timer);
    const std::string caption = replace_field(tr("*CityCompetitionMultiply", "x{value}"), "value", multiply_points);
    icon.show().raise().child("multiply_label").set_caption(caption);
}

// Goes from competition to event name, from there to the event and then to its booster item; a
// competition or event that is not found ends the chain with null.
const object_info* find_event_booster(std::int64_t competition_id)
{
    const competition_info* competition = competition_manager().get_competition(competition_id);
    const auto* event = competition ? quests_processor().get_event_by_name(competition->get_event_name()) : nullptr;
    return event ? framework().object_factory().get_surrogate_object_info_by_type_name(event->booster_item) : nullptr;
}

} // namespace

std::string icon_texture(const std::string& icon_name)
{
    if (icon_name.empty())
        return "";
    const device_info& device = framework().device();
    // A high-density phone takes the doubled texture, so "cup" becomes "cup@2x"; tablets and other
    // phones go by the device's naming.
    return device.hdpi && !device.is_tablet ? icon_name + "@2x" : ui_utils::get_device_texture_name(icon_name);
}

void dress_timer(const widget& timer, const competition_action* action)
{
    const timer_look look = get_competition_timer_config(action != nullptr);
    // The tag is set together with the rest of the look below, so a match means that the look is
    // already on and the widgets need no further work.
    if (timer.tag() == look.tag)
        return;
    if (action)
        show_multiplier(timer, action->multiply_points);
    else
        timer.find_child("multiply_icon").hide();

    // The timer may be drawn without its time.
    timer.find_child("competition_timer")
        .set_rect(look.label_rect)
        .set_color(look.label_color)
        .set_shadow(look.label_shadow);
    timer.set_ninepatch_info(look.ninepatch)
        .set_tag(look.tag)
        .set_image_name(ui_utils::get_device_texture_name(look.image))
        .set_rect(look.rect);
}

void update_booster_bg(const widget& booster_bg, std::int64_t competition_id)
{
    const object_info* booster = find_event_booster(competition_id);
    // An end time above 0 counts as running. Without a booster or a manager the background keeps
    // the visibility it had.
    if (const auto* manager = booster ? boosters::boosters_utils::get_boosters_manager() : nullptr)
        booster_bg.set_visible(manager->get_boosters_end_time(booster->facet<booster_item>().booster_type) > 0);
}

} // namespace city::competitions::competition_button_look
