/*
 * Fills a bar by the engine's clock. `start` notes the current tick, and each `update` then adds
 * the time gone since the last one, writes the share done into the widget's `pos`, and at the end
 * stops the run and calls the finish callback. A forced run uses the same path but is paced to end
 * at a fixed tick, whatever time remains. The handle's methods only pass their values on to the
 * control.
 */
#include "engine/ui/progress.h"

#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/ui/internal/widget_control.h"
#include "engine/ui/internal/widget_node.h"
#include "engine/ui/layouts.h"
#include "support/text.h"

namespace city {
namespace {

// Counted from the moment of forcing, however much of the bar is still empty.
constexpr millis forced_run_time = 300;

/// Keeps the widget's `pos` at the share that is done, from 0 to 1.
class progress_control final : public drawn_control<progress_look> {
public:
    millis all_time = 0;
    int sectors_count = 0;
    callback on_finish;

    std::string background_image;

    bool is_forced() const { return m_forced_end.has_value(); }
    bool is_finished() const { return !m_is_running; }

    // Keeps the time reached and does not call `on_finish`. An ordinary run is left alone, because
    // only a forced one gets past the check.
    void stop_forcing()
    {
        if (!is_forced())
            return;
        m_forced_end.reset();
        m_is_running = false;
    }

    void set_current_time(millis time)
    {
        m_current_time = time;
        // Without this, the next update would add the time that passed before the new value was
        // set.
        m_last_tick = framework().clock().tick();
    }

    // Goes on from the current time instead of resetting it, so a bar that should begin empty
    // needs its time set first. Called during a forced run, it returns the bar to normal speed.
    void start()
    {
        m_last_tick = framework().clock().tick();
        m_forced_end.reset();
        m_is_running = true;
        show_share();
    }

    void force()
    {
        // A repeated call must not push the end further away.
        if (is_forced())
            return;
        start();
        // Must follow `start`, which clears the forced end and sets the tick this one is counted
        // from.
        m_forced_end = m_last_tick + forced_run_time;
    }

    void update(millis tick) override
    {
        if (m_is_running)
            advance_to(tick);
        // Done for a stopped bar too, so that times set while it stands still become visible.
        show_share();
        // A forced run ends by the clock, an ordinary one by its time. With an `all_time` of 0, an
        // ordinary run that stands at 0 ends on its first update.
        if (!m_is_running || (is_forced() ? tick < *m_forced_end : m_current_time < all_time))
            return;
        // The state is cleared before the callback, so the callback may start the bar again. It is
        // called through a copy, because it may also replace `on_finish`.
        m_is_running = false;
        m_forced_end.reset();
        call_if_set(callback(on_finish));
    }

    bool keeps_pos() const override { return true; }

    progress_look drawn() const override
    {
        return {.all_progress_time = all_time,
            .current_progress_time = m_current_time,
            .sectors_count = sectors_count,
            .running = m_is_running,
            .forced = is_forced(),
            .background_image = background_image};
    }

private:
    // A forced step spreads what is left evenly over the ticks left. At 4000 of 10000 with 300
    // ticks to go, a step of 100 adds 6000 / 300 * 100 = 2000, and the next adds 4000 / 200 * 100
    // = 2000. The divisor is above 0, since that branch needs `last < tick < *m_forced_end`.
    void advance_to(millis tick)
    {
        const millis last = std::exchange(m_last_tick, tick);
        if (!is_forced())
            m_current_time = std::min(m_current_time + (tick - last), all_time);
        else if (tick >= *m_forced_end)
            m_current_time = all_time;
        else if (tick > last)
            m_current_time += (all_time - m_current_time) / (*m_forced_end - last) * (tick - last);
    }

    void show_share() const
    {
        // A time below 0 shows as an empty bar, and an `all_time` of 0 does too, which avoids
        // dividing by it. For example, 2500 of 10000 gives 0.25.
        if (widget_node* bar = owner().node())
            bar->pos = all_time > 0 ? std::clamp(to_seconds(m_current_time) / to_seconds(all_time), 0.0, 1.0) : 0;
    }

    millis m_current_time = 0;
    // The tick up to which `m_current_time` has been counted.
    millis m_last_tick = 0;
    // The tick at which a forced run ends; having a value is what marks the run as forced.
    std::optional<millis> m_forced_end;
    bool m_is_running = false;
};

} // namespace

void progress_look::describe(property_list& properties) const
{
    properties.emplace_back("all_progress_time", to_text(all_progress_time));
    properties.emplace_back("current_progress_time", to_text(current_progress_time));
    properties.emplace_back("sectors_count", to_text(sectors_count));
    properties.emplace_back("running", to_text(running));
    properties.emplace_back("forced", to_text(forced));
    properties.emplace_back("background_image", background_image);
}

progress_widget::progress_widget(const widget& candidate)
    : widget(expect_control<progress_control>(candidate, "progress widget"))
{
}

progress_widget::self progress_widget::set_current_progress_time(millis time) const
{
    return change_control<progress_control>(*this, [time](progress_control& ring) { ring.set_current_time(time); });
}

progress_widget::self progress_widget::set_all_progress_time(millis time) const
{
    return change_control<progress_control>(*this, [time](progress_control& ring) { ring.all_time = time; });
}

progress_widget::self progress_widget::set_sectors_count(int count) const
{
    return change_control<progress_control>(*this, [count](progress_control& ring) { ring.sectors_count = count; });
}

progress_widget::self progress_widget::set_finish_callback(callback on_finish) const
{
    return change_control<progress_control>(
        *this, [&](progress_control& ring) { ring.on_finish = std::move(on_finish); });
}

progress_widget::self progress_widget::start_animation() const
{
    return change_control<progress_control>(*this, &progress_control::start);
}

progress_widget::self progress_widget::force_progress() const
{
    return change_control<progress_control>(*this, &progress_control::force);
}

bool progress_widget::is_force_progress_animation() const
{
    return ask_control<progress_control>(*this, &progress_control::is_forced);
}

progress_widget::self progress_widget::set_force_progress_animation(bool forced) const
{
    return change_control<progress_control>(*this, [forced](progress_control& ring) {
        if (forced)
            ring.force();
        else
            ring.stop_forcing();
    });
}

bool progress_widget::is_animation_finished() const
{
    // A handle without a control reports true, so code that waits for the end does not wait
    // forever.
    const auto* ring = control<progress_control>();
    return !ring || ring->is_finished();
}

progress_widget::self progress_widget::set_background_image(std::string_view name) const
{
    return change_control<progress_control>(
        *this, [name](progress_control& ring) { ring.background_image = std::string(name); });
}

void register_progress_widget(layout_manager& layouts)
{
    layouts.add_widget_type<progress_control>("lumo_progress_widget");
}

} // namespace city
