/*
 * Plays animations by flattening each tree of steps into a list of tracks with fixed times, sorted
 * by their ends. `update` first finishes all steps that are due, across all runs, through a heap,
 * and then shows the steps still in progress. A repeat inside an animation stays one track and
 * becomes a run of its own when its time comes. Runs are held by shared pointers, so events may
 * start or cancel animations during the walk.
 */
#include "engine/ui/internal/animator_service.h"

#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/log.h"

#include <numbers>

namespace city {
namespace {

using step = animator::step;

/// A single step, or a whole repeat, at its time from the start of the animator.
struct track {
    millis start;
    step content;

    millis end() const { return start + content.duration; }
};

/// Nothing for what never ends.
using end_time = std::optional<millis>;

// Declared ahead because the two functions call each other for nested steps.
end_time lay_out(step next, const step& outer, millis start, std::vector<track>& tracks);

// A group starts all its steps together and ends with the last; anything else, a repeat included,
// plays them in turn. Steps of 200 and 300 from 0 end at 500 in a sequence and at 300 in a group.
end_time lay_out_inside(const step& outer, millis start, std::vector<track>& tracks)
{
    const bool is_group = outer.form == step::shape::group;
    end_time end = start;
    for (const animator& inner : outer.steps) {
        // Nothing can follow a step that never ends, so the rest of a sequence is dropped; a group
        // still lays out its other steps.
        if (!is_group && !end)
            break;
        const end_time inner_end = lay_out(*inner.root(), outer, is_group ? start : *end, tracks);
        end = end && inner_end ? end_time(std::max(*end, *inner_end)) : std::nullopt;
    }
    return end;
}

end_time lay_out(step next, const step& outer, millis start, std::vector<track>& tracks)
{
    // Easing comes from the nearest outer step that has one, and the curve must come with it.
    // `next` is a copy, so the animation's own tree stays unchanged.
    if (next.ease == step::easing::none) {
        next.ease = outer.ease;
        next.curve = outer.curve;
    }
    if (next.form == step::shape::sequence || next.form == step::shape::group)
        return lay_out_inside(next, start, tracks);
    const track& added = tracks.emplace_back(track{start, std::move(next)});
    return added.content.form == step::shape::repeat ? std::nullopt : end_time(added.end());
}

// At a share of 0.5, cubic in gives 0.125, cubic out 0.875 and sine 0.5. A custom easing without a
// curve is linear.
double eased(const step& moving, double share)
{
    switch (moving.ease) {
    case step::easing::custom: return moving.curve ? moving.curve(share) : share;
    case step::easing::cubic_in: return std::pow(share, 3);
    case step::easing::cubic_out: return 1 - std::pow(1 - share, 3);
    case step::easing::sine_in_out: return (1 - std::cos(share * std::numbers::pi)) / 2;
    default: return share;
    }
}

} // namespace

struct animator_service::run {
    target moved;
    std::uint64_t order = 0; ///< Of its beginning, among all runs.
    millis start = 0;
    std::vector<track> tracks; ///< By their ends.
    // Also empty for a repeat whose contents never end, as it has no moment to start over.
    end_time period;           ///< Of a repeat.
    std::size_t finished_count = 0;
    bool is_waiting = false; ///< For the next turn.
    bool is_cancelled = false;
    /// Whether it was begun as time passed. The events of a repeat always come as time passes.
    bool is_begun_as_time_passed = false;

    // A repeat lasts until it is cancelled or its widget ends; other runs go on without the
    // widget, so their events still come.
    bool is_over() const { return is_cancelled || finished_count == tracks.size() || (period && !widget(moved)); }
    millis next_end() const { return start + tracks[finished_count].end(); }

    // Skips whole repeats that were missed: with a period of 1000, a start of 5000 and a tick of
    // 7300, the new start is 7000. A period of 0 waits for the next update, which avoids a
    // division by zero and an endless walk.
    void start_over(millis tick)
    {
        finished_count = 0;
        is_waiting = *period == 0;
        start = is_waiting ? tick : tick - (tick - start) % *period;
    }

    void show_unfinished(millis tick) const
    {
        for (const track& each : std::span(tracks).subspan(finished_count)) {
            // The range check also leaves out steps of zero duration, so the division below is
            // never by zero.
            const millis gone = tick - start - each.start;
            if (each.content.show && gone >= 0 && gone < each.content.duration)
                each.content.show(
                    widget(moved), eased(each.content, to_seconds(gone) / to_seconds(each.content.duration)));
        }
    }
};

void animator_service::start(const animator& animation, const target& moved)
{
    add_run(*animation.root(), moved, framework().clock().tick(), true);
}

void animator_service::add_run(const step& root, const target& moved, millis start, bool is_waiting)
{
    const std::shared_ptr<run>& added = m_runs.emplace_back(std::make_shared<run>(run{.moved = moved,
        .order = m_runs_added++,
        .start = start,
        .is_waiting = is_waiting,
        .is_begun_as_time_passed = framework().is_time_passing()}));
    if (root.form == step::shape::repeat)
        added->period = lay_out_inside(root, 0, added->tracks);
    else
        lay_out(root, step(), 0, added->tracks);
    // Stable, so steps that end together finish in the order they were laid out.
    std::stable_sort(
        added->tracks.begin(), added->tracks.end(), [](const track& a, const track& b) { return a.end() < b.end(); });
    offer(added);
}

void animator_service::offer(const std::shared_ptr<run>& running)
{
    // `is_over` has to be asked before `next_end`, which reads the track at `finished_count`.
    // Outside `update` there is no walk to join.
    if (!m_walk_tick || running->is_waiting || running->is_over() || running->next_end() > *m_walk_tick)
        return;
    m_due.push_back({running->next_end(), running->order, running});
    std::push_heap(m_due.begin(), m_due.end());
}

// Neither owner before the other means the same widget. Runs are only marked, because `update` may
// be walking them; it erases them later.
void animator_service::cancel(const target& moved)
{
    for (const auto& each : m_runs)
        each->is_cancelled |= !each->moved.owner_before(moved) && !moved.owner_before(each->moved);
}

void animator_service::update(millis tick)
{
    for (const auto& each : m_runs)
        each->is_waiting = false;
    // A step's end changes only when its own run finishes one, and the run is offered again then; one that was
    // cancelled, or whose widget ended meanwhile, is passed over.
    m_walk_tick = tick;
    m_due.clear();
    for (std::size_t index = 0; index < m_runs.size(); ++index)
        offer(m_runs[index]);
    while (!m_due.empty()) {
        std::pop_heap(m_due.begin(), m_due.end());
        const std::shared_ptr<run> next = std::move(m_due.back().running);
        m_due.pop_back();
        // An event may have cancelled this run after it was put on the heap.
        if (next->is_waiting || next->is_over())
            continue;
        finish_track(*next, tick);
        offer(next);
    }
    m_walk_tick.reset();

    std::erase_if(m_runs, [](const auto& each) { return each->is_over(); });
    for (const auto& each : m_runs)
        each->show_unfinished(tick);
}

void animator_service::finish_track(run& running, millis tick)
{
    // Read before the count moves on or the repeat starts over, as both change `next_end`.
    const millis time = running.next_end();
    const step& finished = running.tracks[running.finished_count++].content;
    if (running.period && running.finished_count == running.tracks.size())
        running.start_over(tick);

    // The inner repeat starts at the exact time of its track, not at the tick, so a late update
    // does not delay it: due at 300 and reached at 350, it is already 50 in.
    if (finished.form == step::shape::repeat)
        add_run(finished, running.moved, time, false);
    else if (finished.show)
        finished.show(widget(running.moved), 1);
    else if (finished.on_end) {
        // An animation that a tap has begun ends as a follow-up of the tap.
        const time_passing as_begun(framework(), running.is_begun_as_time_passed || running.period);
        run_hook("animation event", finished.on_end);
    }
}

} // namespace city
