/*
 * Keeps a tutorial of chained steps moving, with at most one step running. Starts, events and ends
 * change the records inside closures handed to `land_outside`, which may be played again after a
 * refused command, so each closure looks up the running step anew and checks its conditions again.
 * Script hooks and the begun and shown marks stay outside those records: `on_turn` compares the
 * marks with the running step and begins, shows or finishes it, one phase a turn. A step that has
 * ended starts its `next`, and the state handler resets, reads and saves the same records.
 */
#include "engine/quests/tutorial.h"

#include "engine/city_data.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "engine/model/journal.h"
#include "engine/platform/effects.h"
#include "engine/quests/quest_progress.h"
#include "support/containers.h"

namespace city {
namespace {

constexpr auto section_name = "tutorial";

// A null step waits for nothing, so callers pass `in_play()` without testing it first.
bool waits_for(const tutorial_quest* step, std::string_view event_id)
{
    return step && step->event == event_id;
}

} // namespace

tutorial_quest::tutorial_quest(vorn_quest_id id, json_view source) : id(id)
{
    script = source["script"].text();
    event = source["event"].text("tutorial:next");
    // A negative count becomes 0, and such a step needs no event: with -2 in the data, progress 0
    // already reaches 0 and the step ends on a turn after it is shown.
    count = std::max(source["count"].small(1), 0);
    next = source["next"].as_integer();
    level = source["level"].small();
    after = source["after"].integers();
    starts_military_tutorial = source["starts_military_tutorial"].flag();
}

// A step's record and which step runs are records of the journal: a step's start and its end land beneath the commands
// sent before them, so that a refusal that takes back the events a step ended on has it run again, and a start that
// came since stands as it would have then.
tutorial_service::tutorial_service(const city_data& data)
    : m_steps("the tutorial steps", unless_brought_anew{},
          {.take = [this](vorn_quest_id id) -> std::optional<step_record> {
               // Gives nothing for an id without a step, and the put below ignores such an id, so
               // a record never brings a step into being.
               const tutorial_quest* step = get_quest_by(id);
               if (!step)
                   return std::nullopt;
               return step_record{step->started, step->completed, step->run};
           },
              .put =
                  [this](vorn_quest_id id, step_record record) {
                      if (tutorial_quest* step = find_in(m_quests, id))
                          std::tie(step->started, step->completed, step->run) =
                              std::tuple(record.started, record.completed, record.run);
                  }})
{
    for (const auto& section : data.sections(section_name))
        add_quests(section.content);
}

tutorial_service::~tutorial_service() = default;

void tutorial_service::add_quests(json_view section)
{
    for (const auto& [key, source] : section.members()) {
        const auto id = to_integer(key);
        if (!id)
            fail("the tutorial quest id {} is no number", key);
        // The new definition begins with an empty record, so the old one has to be copied before
        // `insert_or_assign` overwrites it. The run matters as much as the two flags, since it is
        // part of the key in `m_counted`.
        tutorial_quest defined(*id, source);
        // A step defined again is the same step: it keeps its record, and so its run and what that has counted.
        if (const tutorial_quest* was = get_quest_by(*id))
            std::tie(defined.started, defined.completed, defined.run) =
                std::tie(was->started, was->completed, was->run);
        m_quests.insert_or_assign(*id, std::move(defined));
    }
}

const tutorial_quest* tutorial_service::get_quest_by(vorn_quest_id id) const
{
    return find_in(m_quests, id);
}

amount tutorial_service::progress(vorn_quest_id id) const
{
    const tutorial_quest* step = get_quest_by(id);
    return step ? progress(*step) : 0;
}

amount tutorial_service::progress(const tutorial_quest& step) const
{
    // The key holds the run, so a step begun again counts from 0 without erasing anything: 2
    // events counted in run 1 are not found under run 2.
    const amount* counted = m_counted.find(std::pair(step.id, step.run));
    return counted ? *counted : 0;
}

bool tutorial_service::fire_event(std::string_view event_id, amount count)
{
    trace("tutorial_event {} {}", event_id, count);
    // Decides the answer to the caller at the time of the call; the closure below tests again,
    // since another step may be running when it is played again. The closure owns a copy of the
    // event's name because the view may not live that long.
    if (!waits_for(in_play(), event_id))
        return false;
    // Heard outside a command, from a window, the event lands beneath the commands sent before it, as a quest's does.
    framework().cmd_processor().land_outside("a tutorial event", [this, event = std::string(event_id), count] {
        const tutorial_quest* step = in_play();
        if (!waits_for(step, event))
            return;
        amount& counted = m_counted.write(std::pair(step->id, step->run));
        // Caps the count at what the step still lacks and ignores negative counts: with `count` 3
        // and 2 counted, an event of 5 adds 1. `counted` therefore ends at `count`, which is what
        // `end_step` waits for.
        counted += std::clamp<amount>(count, 0, step->count - counted);
    });
    return true;
}

const tutorial_quest* tutorial_service::in_play() const
{
    return m_running->step ? get_quest_by(*m_running->step) : nullptr;
}

tutorial_quest& tutorial_service::change(tutorial_quest& step, code_place where)
{
    m_steps.touch(step.id, where);
    return step;
}

void tutorial_service::set_show_barn(bool show)
{
    // Compared as it plays: played again behind a refusal, the button may stand otherwise than when it was asked.
    framework().cmd_processor().land_outside("the storage button's place", [this, show] {
        if (m_running->show_barn != show)
            m_running.write().show_barn = show;
    });
}

bool tutorial_service::awaits_event(std::string_view event_id) const
{
    // Looks at the definitions alone: steps that are completed or cannot start yet count too.
    return std::ranges::any_of(m_quests, [&](const auto& each) { return each.second.event == event_id; });
}

bool tutorial_service::check_transport_tutorial_resource(
    std::string_view type_name, std::string_view transport, transport_object_type kind) const
{
    return effects().check_transport_tutorial_resource(type_name, transport, kind);
}

bool tutorial_service::check_can_start_quest(vorn_quest_id id, std::optional<vorn_quest_id> in_place_of) const
{
    const auto is_completed = [this](vorn_quest_id earlier) {
        // An id in `after` that names no step counts as not completed, so it holds the step back;
        // an empty `after` holds nothing back.
        const tutorial_quest* step = get_quest_by(earlier);
        return step && step->completed;
    };
    const tutorial_quest* step = get_quest_by(id);
    // The step named by `in_place_of` must be the one running; when some other step runs, the
    // answer stays no.
    const bool is_free = !is_active() || (in_place_of && is_active_quest(*in_place_of));
    return step && !step->completed && is_free && game().is_own_field() && game().level >= step->level &&
        std::ranges::all_of(step->after, is_completed);
}

bool tutorial_service::may_begin(vorn_quest_id id, bool force, const start_condition& condition) const
{
    // `force` skips the level, field and order checks, but never the step's existence or the
    // caller's condition.
    return get_quest_by(id) && (force || check_can_start_quest(id)) && (!condition || condition());
}

void tutorial_service::start_tutorial_quest(
    vorn_quest_id id, bool force, bool show_now, bool show_barn, const start_condition& condition)
{
    if (!may_begin(id, force, condition)) {
        warnlog("[tutorial] can't start quest {}", id);
        return;
    }
    framework().cmd_processor().land_outside("a tutorial step's start",
        [this, id, force, show_barn, condition] { run_step(id, force, show_barn, condition); });
    // The hooks run only if the start has taken effect, since `begin_step` and `show_step`
    // dereference the running step.
    if (!is_active_quest(id))
        return;
    begin_step();
    if (show_now)
        show_step();
}

void tutorial_service::run_step(vorn_quest_id id, bool force, bool show_barn, const start_condition& condition)
{
    tutorial_quest* step = find_in(m_quests, id);
    if (!step || !may_begin(id, force, condition))
        return;
    // A step pushed aside midway goes back to not started, while a completed one stays started.
    // This must come before the new step's flags are set: when a step is started over itself, both
    // are the same object and the later values have to win.
    if (tutorial_quest* ran = in_play())
        change(*ran).started = ran->completed;
    change(*step);
    step->started = true;
    step->completed = false;
    // A new run gives the step a fresh count, even when it replaces itself.
    ++step->run;
    running& now = m_running.write();
    now.step = id;
    // A start can bring the button into view but not take it away; `end_step` clears it once no
    // step runs.
    now.show_barn = now.show_barn || show_barn;
}

const tutorial_quest* tutorial_service::find_military_entry() const
{
    // The map is in id order, so the lowest id wins when several entries could start.
    for (const auto& [id, step] : m_quests)
        if (step.starts_military_tutorial && check_can_start_quest(id))
            return &step;
    return nullptr;
}

void tutorial_service::start_military_tutorial()
{
    if (const tutorial_quest* entry = find_military_entry())
        start_tutorial_quest(entry->id, false, true);
}

bool tutorial_service::is_military_tutors_completed() const
{
    std::set<vorn_quest_id> seen;
    for (const auto& [id, entry] : m_quests) {
        const tutorial_quest* step = entry.starts_military_tutorial ? &entry : nullptr;
        // `seen` is shared by all entries. It ends a chain that loops, and one that joins a chain
        // already walked: an uncompleted step there would have returned false before. With no
        // entries the answer is true.
        for (; step && seen.insert(step->id).second; step = step->next ? get_quest_by(*step->next) : nullptr)
            if (!step->completed)
                return false;
    }
    return true;
}

void tutorial_service::on_turn()
{
    const tutorial_quest* running = in_play();
    // A refusal or a state has put another step in its place: the one begun is hidden, the running one begun.
    if (const tutorial_quest* begun = m_begun ? get_quest_by(*m_begun) : nullptr;
        begun && begun != running && !begun->completed)
        call_script(*begun, &tutorial_script::custom_hide);
    if (!running) {
        m_begun.reset();
        return;
    }
    // Without `show_now`, a step begins at once, is shown on one turn and can finish on the next
    // at the earliest, even if its events came sooner.
    if (m_begun != running->id)
        begin_step();
    else if (m_shown != running->id)
        show_step();
    else if (progress(*running) >= running->count)
        finish_step();
}

void tutorial_service::begin_step()
{
    // Marked before the hook is called, and with the shown mark cleared, so that the next turn
    // goes on to show the step.
    m_begun = in_play()->id;
    m_shown.reset();
    trace("tutorial_step {}", *m_begun);
    call_script(*in_play(), &tutorial_script::custom_start);
}

void tutorial_service::show_step()
{
    m_shown = in_play()->id;
    call_script(*in_play(), &tutorial_script::custom_show);
}

void tutorial_service::finish_step()
{
    // The id is fixed now because another step may run when the end is played again. The `ending`
    // is shared, so that copies of the closure see what the first play did.
    framework().cmd_processor().land_outside("a tutorial step's end",
        [this, id = in_play()->id, first = std::make_shared<ending>()] { end_step(id, *first); });
}

/// The step ends if it still runs and has its events; the next one starts, unless a hook has started another itself.
void tutorial_service::end_step(vorn_quest_id id, ending& first)
{
    tutorial_quest* step = in_play();
    if (!step || step->id != id || progress(*step) < step->count)
        return;
    change(*step).completed = true;
    // Set only past the check above, so an end that did not apply does not use up the one play
    // that calls the hooks.
    const bool is_first = !std::exchange(first.played, true);
    if (is_first) {
        call_script(*step, &tutorial_script::custom_next);
        call_script(*step, &tutorial_script::custom_hide);
        m_begun.reset();
        m_shown.reset();
        // A hook has started another step, or this one over again, which clears `completed`. The
        // tutorial is then left as the hook put it, and the step is noted for later plays, which
        // call no hooks.
        if (in_play() != step || !step->completed) {
            first.taken_over_by = in_play() ? std::optional(in_play()->id) : std::nullopt;
            return;
        }
    } else if (first.taken_over_by) {
        return run_step(*first.taken_over_by, true);
    }
    // Cleared before `next` is tried: if `next` is absent or names no step, nothing runs and the
    // tutorial ends below.
    m_running.write().step.reset();
    if (step->next) {
        if (is_first)
            start_tutorial_quest(*step->next, true, true);
        else
            run_step(*step->next, true);
    }
    if (!is_active()) {
        m_running.write().show_barn = false;
        if (is_first)
            trace("tutorial_end");
    }
}

void tutorial_service::call_script(const tutorial_quest& step, void (tutorial_script::*hook)())
{
    if (step.script.empty())
        return;
    // Steps that name the same script share one instance, hence `quest_id` is set before each
    // hook. A script that could not be made leaves the slot null, and the next hook tries again.
    auto& script = m_scripts[step.script];
    if (!script)
        script = framework().modules().create<tutorial_script>(step.script);
    if (!script)
        return;
    script->quest_id = step.id;
    run_hook(step.script, [&] { std::invoke(hook, *script); });
}

void tutorial_service::attach()
{
    const auto parse = std::bind_front(&tutorial_service::parse_steps, this);
    framework().game_state().add_handler({
        .name = section_name,
        .order = parse_order::quests,
        .reset_data = [this] { reset_data(); },
        .parse_game_state = parse,
        .parse_server_response = parse,
        .save = std::bind_front(&tutorial_service::save_steps, this),
    });
}

void tutorial_service::reset_data()
{
    m_running.set({});
    // `run` is left as it is, so a later start still gets a number that the step has not used.
    for (auto& [id, step] : m_quests)
        if (step.started || step.completed) {
            change(step);
            step.started = step.completed = false;
        }
    m_counted.clear();
}

void tutorial_service::parse_steps(const state_node& state)
{
    for_each_listed(state, section_name, [this](vorn_quest_id id, const state_node& node) {
        tutorial_quest* step = find_in(m_quests, id);
        if (!step)
            return false;
        // The server's word on the steps: no refusal takes back a step's moving on before it.
        change(*step);
        // A listed step counts as started unless the node says otherwise, and missing attributes
        // keep the present values. A node with only "progress" 2 thus makes an uncompleted step
        // the running one.
        step->started = node.get_flag("started", true);
        step->completed = node.get_flag("completed", step->completed);
        m_counted.set(std::pair(id, step->run),
            std::clamp<amount>(node.get_integer("progress", progress(*step)), 0, step->count));
        if (step->started && !step->completed)
            m_running.write().step = id;
        else if (is_active_quest(id))
            m_running.write().step.reset();
        return true;
    });
}

void tutorial_service::save_steps(state_node& country) const
{
    for (const auto& [id, step] : m_quests)
        if (step.completed || is_active_quest(id))
            country.child(section_name)
                .child(to_text(id))
                .set_attribute("completed", step.completed)
                .set_attribute("progress", progress(step));
}

tutorial_service& tutorial()
{
    return framework().tutorial();
}

bool is_tutorial_mode()
{
    return tutorial().is_active();
}

} // namespace city
