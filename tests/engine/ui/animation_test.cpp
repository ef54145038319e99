/*
 * Moves a test clock with `jump`, in milliseconds, and checks which animation steps have run and
 * what values the widgets hold. Steps report by name through `note`, and `calls()` returns the
 * names since it was last read, so each check starts afresh. The last two tests send rewards
 * flying from a window and check when it takes input or ends.
 */
#include "engine/growth.h"
#include "engine/ui/animation.h"
#include "engine/ui/barn_animation.h"
#include "engine/ui/ui_test.h"

namespace city {
namespace {

using namespace animation;

class animation_test : public ui_test {
protected:
    animator after(double seconds, std::string text)
    {
        return sequence({animation::pause(seconds), event(note(text))});
    }

    const widget m_moved = desktop().create_child();
};

TEST_F(animation_test, events_fire_in_the_order_of_their_times_however_far_the_clock_jumps)
{
    // The group starts "c" and "e" together and ends with its longest member at 3 seconds, so "f"
    // follows "e". The other widget's "d" at 2 seconds falls between "c" and "e", although it
    // belongs to a separate animator.
    m_moved.add_animator(
        sequence({after(0, "a"), after(0, "b"), group({after(3, "e"), after(1, "c")}), after(0, "f")}));
    desktop().create_child().add_animator(after(2, "d"));
    EXPECT_EQ(calls(), "");

    jump(1'000'000'000);
    EXPECT_EQ(calls(), "a b c d e f");
}

TEST_F(animation_test, many_animations_ending_together_cost_in_proportion_to_them)
{
    // A reward window flies each of its rewards at once: thousands of steps can end in one turn.
    const double growth = growth_per_item(20'000, [&](int count) {
        int ended = 0;
        for (int each = 0; each < count; ++each)
            desktop().create_child().add_animator(sequence({animation::pause(1), event([&] { ++ended; })}));
        // Only the jump that ends the pauses is timed, not the creation of the widgets or their
        // removal.
        const double seconds = seconds_of([&] { jump(2000); });
        EXPECT_EQ(ended, count);
        desktop().remove_childs();
        return seconds;
    });
    EXPECT_LT(growth, 3);
}

TEST_F(animation_test, movements_follow_the_clock_and_end_on_their_values)
{
    m_moved.add_animator(group({sequence({alpha(0, 1, 1), alpha(1, 0.5, 1)}), scale(0, 8, 1).use_cubic_in(),
        parabola_translate({}, {100, 0}, 1)}));
    // Halfway through the first second, alpha is 0.5, the cubic scale is 8 × 0.5³ = 1, and the
    // parabola peaks at a quarter of its 100 width, 25.
    jump(500);
    EXPECT_EQ(m_moved.alpha(), 0.5);
    EXPECT_EQ(m_moved.transform().scale, 1);
    EXPECT_EQ(m_moved.transform().translate, vector2(50, 25));

    jump(5000);
    EXPECT_EQ(m_moved.alpha(), 0.5);
    EXPECT_EQ(m_moved.transform().translate, vector2(100, 0));
}

TEST_F(animation_test, only_cancelling_stops_a_sequence)
{
    const widget destroyed = desktop().create_child().add_animator(after(2, "outlived"));
    // A sequence is not tied to its widget's life: "outlived" is still called after this.
    destroyed.destroy();
    widget().cancel_animation();
    m_moved.add_animator(after(2, "cancelled"))
        .add_animator(sequence({event([this] { m_moved.cancel_animation().add_animator(after(0, "restarted")); }),
            after(0, "cancelled")}));

    jump(5000);
    EXPECT_EQ(calls(), "outlived");
    jump(0);
    EXPECT_EQ(calls(), "restarted");
}

TEST_F(animation_test, a_repeat_never_spins_and_ends_with_its_widget)
{
    // Rounds that take no time could loop forever within one turn; "empty" is called once per jump
    // instead.
    m_moved.add_animator(repeat({after(0, "empty")})).add_animator(repeat()).add_animator(repeat({repeat()}));
    m_moved.add_animator(sequence({animation::pause(1), repeat({after(1, "round")}), after(0, "never")}));
    jump(1500);
    EXPECT_EQ(calls(), "empty");
    // Covers about a million rounds of one second, yet "round" is called once. It is called again
    // after a mere 500, so the next round is not timed from the jump.
    jump(1'000'000'000);
    EXPECT_EQ(calls(), "empty round");
    jump(500);
    EXPECT_EQ(calls(), "empty round");

    // Unlike a plain sequence, a repeat has no end of its own and must stop with its widget.
    m_moved.destroy();
    jump(5000);
    EXPECT_EQ(calls(), "");
}

TEST_F(animation_test, a_flight_calls_back_and_then_ends_its_window_without_the_veto)
{
    const window opened = open({.may_close = false});
    opened.create_child().set_tag("award_widget_0");
    opened.create_child().set_tag("award_widget_2");
    city_barn_animation_impl flight;
    // Rewards are matched to tags by index: timber takes 0 and brick 2, while sand has no
    // `award_widget_1` to start from.
    flight.show_barn_update_animation_spinboard({"timber", "sand", "brick"}, {.callback = note("landed")}, opened);

    jump(1000);
    EXPECT_TRUE(flight.animation_started());
    std::vector<std::string> flying;
    for (const widget& picture : desktop().find_child("reward_flight").children())
        flying.push_back(picture.image_name());
    EXPECT_EQ(flying, (std::vector<std::string>{"timber", "brick"})) << "what has no place to start from stays";
    jump(1000);
    EXPECT_FALSE(flight.animation_started());
    EXPECT_FALSE(desktop().find_child("reward_flight"));
    // The callback comes before the window's end, which happens even though `may_close` is false.
    EXPECT_EQ(calls(), "landed end");
}

TEST_F(animation_test, flights_run_side_by_side_and_hold_the_window_until_the_last_lands)
{
    const window opened = open();
    const widget button = opened.child("button");
    {
        // The flight object dies with this block and `params` is overwritten in between, yet both
        // callbacks still come.
        city_barn_animation_impl flight;
        barn_animator_params params{.close_window = false, .disable_dialog = true, .callback = note("quick")};
        flight.show_barn_update_animation(params, button);
        params = {.close_window = false, .disable_button = true, .time_coef = 2, .callback = note("slow")};
        flight.show_barn_update_animation(params, button);
    }
    tap(opened);
    jump(1500);
    // The quick flight has landed and given the window back, but the slow one, stretched by
    // `time_coef`, still blocks the button, so this tap is not heard.
    tap(button);
    EXPECT_EQ(calls(), "quick");
    EXPECT_TRUE(opened.takes_input());

    jump(1500);
    tap(button);
    EXPECT_EQ(calls(), "slow action release");
}

} // namespace
} // namespace city
