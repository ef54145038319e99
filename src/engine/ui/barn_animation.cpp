/*
 * Flies pictures of rewards from their places on the screen to a counter. The caller first stores
 * names and rectangles, or lets the spinboard variant collect them from its award widgets, and
 * then starts the flight. The pictures are children of one temporary layer, whose own timed
 * sequence ends the flight: it removes the layer, releases the held window, runs the callback and
 * closes the window if asked.
 */
#include "engine/ui/barn_animation.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform/effects.h"
#include "engine/ui/animation.h"
#include "engine/ui/hud.h"
#include "engine/ui/internal/window_control.h"
#include "engine/ui/layouts.h"
#include "engine/ui/windows.h"
#include "support/text.h"

namespace city {
namespace {

constexpr double flight_seconds = 1.2;

window window_around(widget inner)
{
    // Climbs from the widget itself to the nearest window; the result is an empty handle when
    // there is none.
    while (inner && !window(inner))
        inner = inner.get_parent();
    return window(inner);
}

/// `change` is 1 at the start of a flight and -1 at its end.
void hold(const window& source, const barn_animator_params& params, int change)
{
    change_control<window_control>(source, [&](window_control& frame) {
        // Counters rather than flags, so with two flights over one window the hold ends when the
        // second lands. An option that is off adds 0 both times.
        frame.input_holds += params.disable_dialog ? change : 0;
        frame.button_holds += params.disable_button ? change : 0;
    });
}

/// A counter that is not on the screen sends its rewards to the storage.
vector2 landing_point(std::string_view target_tag)
{
    const widget target = target_tag.empty() ? widget() : desktop().find_child(target_tag);
    return center_of((target ? target : desktop().find_child(hud_tags::storage)).screen_rect());
}

void fly_picture(const widget& layer, std::string_view type_name, const rectangle& start,
    const barn_animator_params& params, double seconds)
{
    const auto move =
        params.animation_type == animation_e::roll_out ? animation::parabola_translate : animation::translate;
    framework()
        .json_ui_manager()
        .create_widget(layer, "lumo_image", start)
        .set_image_name(type_name)
        .add_animator(move({}, landing_point(params.target_tag) - center_of(start), seconds));
}

} // namespace

bool city_barn_animation_impl::animation_started() const
{
    // A cleared start hides flights that are still running, until the next one begins.
    return !m_is_started_cleared && *m_running_count > 0;
}

void city_barn_animation_impl::set_rewards_data(std::vector<std::string> type_names, std::vector<rectangle> rects)
{
    m_type_names = std::move(type_names);
    m_rects = std::move(rects);
}

void city_barn_animation_impl::show_barn_update_animation(const barn_animator_params& params, const widget& owner)
{
    effects().on_reward_flight(m_type_names, params.target_tag, params.show_selection);

    const window source = window_around(owner);
    // No flight begins in this case, so the callback is not run either.
    if (params.require_dialog && !source)
        return;
    const double seconds = flight_seconds * params.time_coef;
    const widget layer = desktop().create_child().set_tag("reward_flight");
    if (params.need_raise)
        layer.raise();
    // Names and rectangles pair up by index, and a surplus in the longer list is ignored. With no
    // pairs at all the layer still waits out the time and lands.
    for (std::size_t i = 0; i < std::min(m_type_names.size(), m_rects.size()); ++i)
        fly_picture(layer, m_type_names[i], m_rects[i], params, seconds);

    hold(source, params, 1);
    ++*m_running_count;
    m_is_started_cleared = false;
    // Captures the shared counter instead of `this`, so landing does not depend on this object
    // still existing. The count and the holds are released before the callback, which therefore
    // sees this flight as over, and the window closes last.
    const auto land = [layer, source, params, running_count = m_running_count] {
        layer.destroy();
        --*running_count;
        hold(source, params, -1);
        run_hook("flight callback", [&] { call_if_set(params.callback); });
        if (params.close_window)
            source.end_dialog();
    };
    // The pause lasts as long as the pictures' movement, so the landing coincides with their
    // arrival.
    layer.add_animator(animation::sequence({animation::pause(seconds), animation::event(land)}));
}

void city_barn_animation_impl::show_barn_update_animation_spinboard(
    const std::vector<std::string>& type_names, const barn_animator_params& params, const widget& owner)
{
    std::vector<std::string> tags;
    // Empty names get a tag too, which keeps the pictures aligned with the names. For {"a", "",
    // "c"}, the widgets award_widget_0 and award_widget_2 supply the flight, if they exist.
    for (std::size_t i = 0; i < type_names.size(); ++i)
        tags.push_back("award_widget_" + to_text(i));
    const std::vector<widget> pictures = owner.find_children(tags);
    std::vector<std::string> flying;
    std::vector<rectangle> rects;
    for (std::size_t i = 0; i < type_names.size(); ++i) {
        if (type_names[i].empty() || !pictures[i])
            continue;
        flying.push_back(type_names[i]);
        rects.push_back(pictures[i].screen_rect());
    }
    set_rewards_data(std::move(flying), std::move(rects));
    show_barn_update_animation(params, owner);
}

} // namespace city
