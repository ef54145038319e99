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

bool waits_for(const tutorial_quest* step, std::string_view event_id)
{
    return step && step->event == event_id;
}

} // namespace

tutorial_quest::tutorial_quest(vorn_quest_id id, json_view source) : id(id)
{
    script = source["script"].text();
    event = source["event"].text("tutorial:next");
    count = std::max(source["count"].small(1), 0);
    next = source["next"].as_integer();
    level = source["level"].small();
    after = source["after"].integers();
    starts_military_tutorial = source["starts_military_tutorial"].flag();
}

tutorial_service::tutorial_service(const city_data& data)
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
        m_quests.insert_or_assign(*id, tutorial_quest(*id, source));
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
    const amount* counted = m_counted.find(std::pair(step.id, step.run));
    return counted ? *counted : 0;
}

bool tutorial_service::fire_event(std::string_view event_id, amount count)
{
    trace("tutorial_event {} {}", event_id, count);
    if (!waits_for(in_play(), event_id))
        return false;
    // Heard outside a command, from a window, the event lands beneath the commands sent before it, as a quest's does.
    framework().cmd_processor().land_outside("a tutorial event", [this, event = std::string(event_id), count] {
        const tutorial_quest* step = in_play();
        if (!waits_for(step, event))
            return;
        amount& counted = m_counted.write(std::pair(step->id, step->run));
        counted += std::clamp<amount>(count, 0, step->count - counted);
    });
    return true;
}

/// A step moves on on a turn, outside any command: one that a command counted for may have moved on before the
/// command is answered, and a refusal before it can take back what it moved on with. From the refusal on, the
/// commands that run again and the refused command's error callbacks see the tutorial standing there, before the
/// tutorial's turn brings the step back on screen.
const tutorial_quest* tutorial_service::in_play() const
{
    for (const finish& each : m_finishes)
        if (const tutorial_quest* step = get_quest_by(each.step); is_taken_back(step))
            return step;
    return m_active;
}

/// A step begun anew since it moved on starts from nothing: that is no refusal's doing.
bool tutorial_service::is_taken_back(const tutorial_quest* step) const
{
    return step && step->completed && progress(*step) < step->count;
}

bool tutorial_service::awaits_event(std::string_view event_id) const
{
    return std::ranges::any_of(m_quests, [&](const auto& each) { return each.second.event == event_id; });
}

bool tutorial_service::check_transport_tutorial_resource(
    std::string_view type_name, std::string_view transport, transport_object_type kind) const
{
    return effects().check_transport_tutorial_resource(type_name, transport, kind);
}

bool tutorial_service::check_can_start_quest(vorn_quest_id id) const
{
    const auto is_completed = [this](vorn_quest_id earlier) {
        const tutorial_quest* step = get_quest_by(earlier);
        return step && step->completed;
    };
    const tutorial_quest* step = get_quest_by(id);
    return step && !step->completed && !is_active() && game().is_own_field() && game().level >= step->level &&
        std::ranges::all_of(step->after, is_completed);
}

void tutorial_service::start_tutorial_quest(vorn_quest_id id, bool force, bool show_now)
{
    tutorial_quest* step = find_in(m_quests, id);
    if (!step || !(force || check_can_start_quest(id))) {
        warnlog("[tutorial] can't start quest {}", id);
        return;
    }
    if (m_active)
        m_active->started = m_active->completed;
    m_active = step;
    step->started = true;
    step->completed = false;
    ++step->run;

    begin_step();
    if (show_now && is_active_quest(id))
        show_step();
}

const tutorial_quest* tutorial_service::find_military_entry() const
{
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
        for (; step && seen.insert(step->id).second; step = step->next ? get_quest_by(*step->next) : nullptr)
            if (!step->completed)
                return false;
    }
    return true;
}

void tutorial_service::on_turn()
{
    reopen_taken_back_step();
    if (framework().cmd_processor().unanswered_count() == 0)
        m_finishes.clear();
    if (!m_active) {
        m_begun.reset();
        return;
    }
    if (m_begun != m_active->id)
        begin_step();
    else if (m_shown != m_active->id)
        show_step();
    else if (progress(*m_active) >= m_active->count) {
        const vorn_quest_id finished = m_active->id;
        const bool was_showing_barn = is_show_barn;
        const std::map<vorn_quest_id, step_record> before = records();
        finish_step();
        keep_finish(finished, before, was_showing_barn);
    }
}

std::map<vorn_quest_id, tutorial_service::step_record> tutorial_service::records() const
{
    std::map<vorn_quest_id, step_record> kept;
    for (const auto& [id, step] : m_quests)
        kept.emplace(id, step_record{step.started, step.completed, step.run});
    return kept;
}

/// A refusal may yet take back what the step had, while a command is unanswered.
void tutorial_service::keep_finish(
    vorn_quest_id step, const std::map<vorn_quest_id, step_record>& before, bool was_showing_barn)
{
    if (framework().cmd_processor().unanswered_count() == 0)
        return;
    finish kept{step, {}, was_showing_barn};
    for (const auto& [id, record] : records())
        if (id != step && before.contains(id) && before.at(id) != record)
            kept.changed.emplace_back(id, before.at(id));
    m_finishes.push_back(std::move(kept));
}

/// The first step that moved on and no longer has its events runs again: what moved on after it is put back, the
/// running step is hidden, and the step is begun and shown as any step is.
void tutorial_service::reopen_taken_back_step()
{
    const auto taken_back =
        std::ranges::find_if(m_finishes, [this](const finish& each) { return is_taken_back(get_quest_by(each.step)); });
    if (taken_back == m_finishes.end())
        return;
    if (m_active && m_begun == m_active->id)
        call_script(*m_active, &tutorial_script::custom_hide);
    for (auto each = m_finishes.rbegin(); each != std::make_reverse_iterator(taken_back); ++each)
        for (const auto& [id, record] : each->changed)
            if (tutorial_quest* step = find_in(m_quests, id)) {
                step->started = record.started;
                step->completed = record.completed;
                step->run = record.run;
            }
    tutorial_quest& step = m_quests.at(taken_back->step);
    is_show_barn = taken_back->was_showing_barn;
    m_finishes.erase(taken_back, m_finishes.end());
    step.started = true;
    step.completed = false;
    m_active = &step;
    m_begun.reset();
    m_shown.reset();
}

void tutorial_service::begin_step()
{
    m_begun = m_active->id;
    m_shown.reset();
    trace("tutorial_step {}", m_active->id);
    call_script(*m_active, &tutorial_script::custom_start);
}

void tutorial_service::show_step()
{
    m_shown = m_active->id;
    call_script(*m_active, &tutorial_script::custom_show);
}

void tutorial_service::finish_step()
{
    tutorial_quest& step = *m_active;
    step.completed = true;
    call_script(step, &tutorial_script::custom_next);
    call_script(step, &tutorial_script::custom_hide);

    // A hook may have started another step itself.
    if (m_active != &step || !step.completed)
        return;
    m_active = nullptr;
    if (step.next)
        start_tutorial_quest(*step.next, true, true);
    if (!is_active()) {
        is_show_barn = false;
        trace("tutorial_end");
    }
}

void tutorial_service::call_script(const tutorial_quest& step, void (tutorial_script::*hook)())
{
    if (step.script.empty())
        return;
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
    m_active = nullptr;
    m_finishes.clear();
    for (auto& [id, step] : m_quests)
        step.started = step.completed = false;
    m_counted.clear();
}

void tutorial_service::parse_steps(const state_node& state)
{
    for_each_listed(state, section_name, [this](vorn_quest_id id, const state_node& node) {
        tutorial_quest* step = find_in(m_quests, id);
        if (!step)
            return false;
        // The server's word on the steps: no refusal takes back a step's moving on before it.
        m_finishes.clear();
        step->started = node.get_flag("started", true);
        step->completed = node.get_flag("completed", step->completed);
        m_counted.set(std::pair(id, step->run),
            std::clamp<amount>(node.get_integer("progress", progress(*step)), 0, step->count));
        if (step->started && !step->completed)
            m_active = step;
        else if (m_active == step)
            m_active = nullptr;
        return true;
    });
}

void tutorial_service::save_steps(state_node& country) const
{
    for (const auto& [id, step] : m_quests)
        if (step.completed || m_active == &step)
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
