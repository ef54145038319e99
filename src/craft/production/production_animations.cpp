/*
 * Builds the animations of the production dialog: the dimming veil with its lens, the tutorial
 * hand and a bobbing arrow. Each one is put together from engine animators and handed to a widget,
 * which then plays it without further calls. Callbacks that run at the end of a fade hold copies
 * of the widget handles they need. The repeating loops have no end of their own, so the tutorial
 * hand has to be cancelled explicitly.
 */
#include "craft/production/production_animations.h"

#include "engine/craft/lens_widget.h"
#include "engine/engine.h"
#include "engine/ui/animation.h"
#include "engine/ui/windows.h"

namespace city::craft {
namespace {

using namespace animation;

constexpr double fade_time = 0.5;
constexpr double focus_delay = 0.1;

void anchor_at_center(const widget& target)
{
    target.set_anchor(size_of(target.rect()) / 2);
}

// Cancelling first keeps a new ripple from running on top of the last one. The opacity part lasts
// 0.1 + 0.3 + 0.2 = 0.6 s, so a scaling of 1 s finishes unseen.
void play_ripple(const widget& tap_circle, animator scaling)
{
    tap_circle.cancel_animation().add_animator(
        group({scaling.use_sine_in_out(), sequence({alpha(0, 1, 0.1), alpha(1, 1, 0.3), alpha(1, 0, 0.2)})}));
}

/// The hand comes down, presses, travels along an arc, lets go and fades; each of the four loops takes 4.3 s.
animator hand_loop(const widget& tap_circle, vector2 travel)
{
    constexpr vector2 start;
    constexpr vector2 below(0, -40);
    const auto play_tap_down_anim = [tap_circle] { play_ripple(tap_circle, scale(2, 1, 0.6)); };
    const auto play_tap_up_anim = [tap_circle] { play_ripple(tap_circle, scale(1, 2, 1)); };

    // The loops stay in step only while their totals match, so a changed duration must be balanced
    // in the others. The hand lands at 0.5 s, when the press ripple starts, and its travel ends at
    // 0.5 + 1 + 1 = 2.5 s, when the release ripple starts.
    return group({
        repeat({alpha(0, 1, 0.2), alpha(1, 1, 3.3), alpha(1, 0, 0.3), alpha(0, 0, 0.5)}),
        repeat({scale(1.5, 1, 1).use_sine_in_out(), scale(1, 1, 3.3)}),
        repeat({translate(below, start, 0.5).use_sine_in_out(), animation::pause(1),
            parabola_translate(start, travel, 1).use_sine_in_out(), animation::pause(1.8)}),
        repeat({animation::pause(0.5), event(play_tap_down_anim), animation::pause(2), event(play_tap_up_anim),
            animation::pause(1.8)}),
    });
}

} // namespace

void lens_fade::fade_in(callback focus)
{
    const rectangle screen = desktop().client_rect();
    m_fade = desktop().create_child("craft_fade", screen).set_rect(screen);
    m_fade.child("fade_parent").set_rect(screen);

    const lens_widget veil(m_fade.child("fade_widget"));
    // Keeps the layout's ratio of lens to veil, applied to half the screen height. A lens of 100
    // in a veil 400 high gives 200 on a screen 1600 high. The veil's height must be read before
    // set_rect changes it.
    const double lens = screen.height / 2 * veil.lens_size().x / veil.rect().height;
    veil.set_lens_size({lens, lens}).set_rect(screen);

    m_fade.set_alpha(0).add_animator(
        group({alpha(0, 1, fade_time), sequence({animation::pause(focus_delay), event(std::move(focus))})}));
}

void lens_fade::fade_out() const
{
    // The event captures the widget by value, because this object may be gone when the fade ends.
    m_fade.cancel_animation().add_animator(
        sequence({alpha(1, 0, fade_time), event([fade = m_fade] { fade.destroy(); })}));
}

void tutorial_hand::start_tutorial_animation(const widget& tutorial_tip, int extra_row_cells)
{
    m_tip = tutorial_tip.raise().show();
    const widget hand = m_tip.child("hand");
    const widget tap_circle = hand.child("tap_circle");
    const widget from = m_tip.child("tap_area_1");
    const widget to = m_tip.child("tap_area_2");

    // The row grows to both sides, so each further cell takes the first one half a cell to the left.
    to.move_by({-extra_row_cells * to.rect().width / 2, 0});
    anchor_at_center(tap_circle);
    m_tip.set_alpha(0).cancel_animation().add_animator(alpha(0, 1, fade_time));

    const animator pulse = repeat({alpha(1, 0.8, 1.5), alpha(0.8, 1, 1.5)});
    from.cancel_animation().add_animator(pulse);
    to.cancel_animation().add_animator(pulse);
    // The travel is measured after the target area has been moved, so the hand ends on the shifted
    // cell.
    hand.cancel_animation().add_animator(hand_loop(tap_circle, center_of(to.rect()) - center_of(from.rect())));
}

void tutorial_hand::end_tutorial_animation() const
{
    m_tip.add_animator(sequence({alpha(1, 0, fade_time), event([*this] { cancel_tutorial_animation(); })}));
}

void tutorial_hand::cancel_tutorial_animation() const
{
    m_tip.hide().cancel_animation();
    // Each of these children can carry an animation of its own, so cancelling that of the tip is
    // not enough.
    for (const auto tag : {"hand", "tap_circle", "tap_area_1", "tap_area_2"})
        m_tip.child(tag).cancel_animation();
}

void start_arrow_animation(const widget& arrow)
{
    constexpr vector2 rest;
    constexpr vector2 up(0, 5);
    constexpr double move_time = 0.4;
    anchor_at_center(arrow);
    arrow.add_animator(repeat({translate(rest, up, move_time), translate(up, rest, move_time)}));
}

} // namespace city::craft
