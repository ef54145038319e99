/*
 * Takes the game's quests from their definitions through play to their rewards. The definitions
 * fill m_quests, m_events and m_achievements, and the latter two hold pointers into m_quests. A
 * quest is started, its goals move with fired events, resources or a competition's rating, and
 * once they are complete it becomes ready, after which the native quest_complete command pays it.
 * The service's methods call change() before they write to a quest's run, so that m_runs hears of
 * it first. Changes that may come from outside a command are wrapped in land_outside, and news
 * goes out through the journal's on_commit.
 */
#include "engine/quests/quests_processor.h"

#include "engine/city_data.h"
#include "engine/commands/command_keys.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "engine/model/journal.h"
#include "engine/quests/quest_competitions.h"
#include "engine/quests/quest_progress.h"
#include "engine/quests/quest_windows.h"
#include "support/containers.h"
#include "support/text.h"

namespace city {
namespace {

constexpr auto quest_complete_command = "quest_complete";
constexpr auto goal_complete_command = "quest_goal_complete";
// Parsing and saving share this key, so what save_quests writes is found again by parse_quests.
constexpr auto state_section = "quests";

// A goal of this object_klass that names no resource follows the rating, see followed_progress.
constexpr std::string_view competition_goal_klass = "competition";

/// The competition that a quest's goals of the kind "competition" count: the quest's own `competition_id`, else that
/// of its event's base quest.
struct competition_link {
    explicit competition_link(json_view source) : competition_id(source["competition_id"].as_integer()) {}

    std::optional<vorn_quest_id> competition_id;
};

/// Null without a competition record.
std::optional<amount> competition_rating(const quest_service& quests, const vorn_quest& quest)
{
    // The event is looked up only if the quest has no id of its own. A quest without one, whose
    // event's base quest has competition_id 7, is rated by competition 7.
    std::optional<vorn_quest_id> id = quest.facet<competition_link>().competition_id;
    if (const vorn_quest_event* event = id ? nullptr : quests.get_event_by_name(quest.event);
        event && event->quest_event_base)
        id = event->quest_event_base->facet<competition_link>().competition_id;
    // A game without competitions has no record to count.
    const auto* competitions = framework().find_component<quest_competitions>();
    // With no id or no competitions component the result is empty, and the goal then stays where
    // it is.
    return id && competitions ? competitions->rating(*id) : std::nullopt;
}

// An event id is the goal's klass and action joined by a colon: klass "house" with action "build"
// counts "house:build". A reached goal counts no further events.
bool counts_event(const vorn_quest_goal& goal, std::string_view event_id)
{
    return !goal.is_reached() && event_id == goal.object_klass + ':' + goal.object_action;
}

// An end date of end_date_max_value means that the quest has no end. This test reads only the
// dates, so it already holds before the turn has set the expired flag.
bool is_past_lifetime(const vorn_quest& quest)
{
    return quest.end_date_time != end_date_max_value && !quest.active_after_lifetime &&
        quest_api::get_quest_remaining_time(quest) == 0;
}

/// On the turn after the change has become final.
void announce(event_name name, const vorn_quest& quest)
{
    // The id is copied into the callback, since the call runs after this function has returned.
    game().journal().on_commit([name, id = quest.id] { framework().notify_center().fire_event(name, call_async, id); });
}

void announce_completion(const vorn_quest& quest)
{
    // The quest's own windows close on the news, so its reward window comes after it.
    announce(events::quests_new_quest_complete, quest);
    // Unlike announce(), this keeps a reference to the quest until the posted call runs, so it
    // must be given a quest that stays in place, such as one held in m_quests, and not a local
    // copy.
    game().journal().on_commit([&quest] { framework().post([&quest] { quest_windows().show_reward(quest); }); });
}

/// The goals that a claim names. One that is not ready may only go along with a ready one that completes them all.
std::set<std::int64_t> claimed_goals(const vorn_quest& quest, const command_params& params)
{
    // A set, so that a goal named twice in one claim is paid once; it also hands the goals on in
    // ascending order.
    std::set<std::int64_t> indices;
    bool are_all_ready = true;
    bool completes_all = false;
    for (const auto& [name, value] : params.all()) {
        // The parameters hold quest_id as well, which is passed over here.
        if (name != "goal")
            continue;
        // Its key has named a goal of the quest.
        const std::int64_t index = to_exact_integer(value).value_or(-1);
        const vorn_quest_goal* goal = quest.get_goal(index);
        if (goal->is_complete)
            fail("quest {} has no open goal {}", quest.id, value);
        indices.insert(index);
        are_all_ready &= goal->is_ready;
        completes_all |= goal->is_ready && goal->complete_all_ready;
    }
    // With goal 0 ready and goal 1 not, a claim of both passes only if goal 0 has
    // complete_all_ready. A claim of goal 1 alone is refused, and so is one that names no goal.
    if (indices.empty() || !(are_all_ready || completes_all))
        fail("the goal of quest {} is not ready", quest.id);
    return indices;
}

} // namespace

// Definitions.

quest_service::quest_service(const city_data& data)
    : m_runs("quests", unless_brought_anew{},
          {.take = [this](vorn_quest_id id) -> std::optional<quest_run> {
               const vorn_quest* quest = find_in(m_quests, id);
               if (!quest)
                   return std::nullopt;
               // Copies the changing part alone: the quest's quest_progress base, the
               // goal_progress base of each goal, and whether completion has been asked for. The
               // definition is not part of a run.
               return quest_run{static_cast<const quest_progress&>(*quest), {quest->goals.begin(), quest->goals.end()},
                   m_completion_requested.contains(id)};
           },
              .put =
                  [this](vorn_quest_id id, quest_run run) {
                      vorn_quest& quest = m_quests.at(id);
                      // Assigning through the base leaves the quest's definition as it is.
                      static_cast<quest_progress&>(quest) = run.progress;
                      // Goals are matched by position, which works because take copies one entry
                      // for each goal in the same order.
                      for (auto kept = run.goals.begin(); goal_progress & goal : quest.goals)
                          goal = *kept++;
                      // The request mark goes back with the rest; if it stayed behind,
                      // is_completion_due would hold back a completion that has to be asked for
                      // again.
                      if (run.completion_requested)
                          m_completion_requested.insert(id);
                      else
                          m_completion_requested.erase(id);
                  }})
{
    // Quests come first, since events and achievements look them up through defined_quest, which
    // fails on an id not yet added.
    for (const auto& section : data.sections("quests"))
        add_quests(section.content);
    for (const auto& section : data.sections("events"))
        add_events(section.content);
    for (const auto& section : data.sections("achievements"))
        add_achievements(section.content);
}

void quest_service::add_definitions(json_value document)
{
    // The document is stored before it is read, so the views passed on below refer to the kept one
    // and not to the parameter, which ends with this call.
    const json_value& kept = m_added_documents.emplace_back(std::move(document));
    add_quests(kept["quests"]);
    add_events(kept["events"]);
    add_achievements(kept["achievements"]);
}

void quest_service::add_quests(json_view section)
{
    for (const auto& [key, source] : section.members()) {
        const auto id = to_integer(key);
        // A taken id is refused, not overwritten, because events and achievements may already
        // point to the quest under it.
        if (!id || !m_quests.try_emplace(*id, *id, source).second)
            fail("the quest id {} is no number, or is taken", key);
        const vorn_quest& added = m_quests.at(*id);
        // Matters for quests added after their event, as add_definitions can do. In the
        // constructor no event exists yet, and add_events gathers the quests instead.
        if (auto* event = find_in(m_events, added.event))
            event->quests_list.push_back(&added);
    }
}

void quest_service::add_events(json_view section)
{
    for (const auto& [name, source] : section.members()) {
        const auto [added, is_new] = m_events.try_emplace(std::string(name), std::string(name), source);
        if (!is_new)
            fail("the event name {} is taken", name);
        vorn_quest_event& event = added->second;
        // The base quest must already be defined, or else this fails.
        if (const auto base = source["quest_event_base"].as_integer())
            event.quest_event_base = &defined_quest(*base);
        // The base quest joins the list even if its own event field does not name this event. One
        // test covers both reasons, so a quest that meets both is still listed once.
        for (const auto& [id, quest] : m_quests)
            if (quest.event == name || &quest == event.quest_event_base)
                event.quests_list.push_back(&quest);
    }
}

void quest_service::add_achievements(json_view section)
{
    for (const auto& [name, ids] : section.members()) {
        vorn_achievement achievement{std::string(name), {}};
        // The quests keep the order in which the document lists them.
        for (const vorn_quest_id id : ids.integers())
            achievement.quests_list.push_back(&defined_quest(id));
        if (!m_achievements.emplace(name, std::move(achievement)).second)
            fail("the achievement name {} is taken", name);
    }
}

const vorn_quest& quest_service::defined_quest(vorn_quest_id id) const
{
    if (const vorn_quest* quest = get_quest_by(id))
        return *quest;
    // Does not return, so callers can use the reference without a null test.
    fail("there is no quest {}", id);
}

// Look-ups.

const vorn_quest* quest_service::get_quest_by(vorn_quest_id id) const
{
    return find_in(m_quests, id);
}

const vorn_quest* quest_service::find_active_quest(vorn_quest_id id) const
{
    // Null stands both for an unknown id and for a quest that is not under way; callers can't tell
    // the two apart.
    const vorn_quest* quest = get_quest_by(id);
    return quest && quest->is_active() ? quest : nullptr;
}

const quest_field_updates* quest_service::get_quest_field_updates(vorn_quest_id id) const
{
    const vorn_quest* quest = get_quest_by(id);
    return quest && quest->field_updates ? &*quest->field_updates : nullptr;
}

const vorn_quest_event* quest_service::get_event_by_name(std::string_view name) const
{
    return find_in(m_events, name);
}

const vorn_quest_event* quest_service::get_event_by_id(vorn_quest_id id) const
{
    // Searches by the base quest's id, as events are keyed by name. If several events share a
    // base, the first in the map's order is returned.
    for (const auto& [name, event] : m_events)
        if (event.quest_event_base && event.quest_event_base->id == id)
            return &event;
    return nullptr;
}

bool quest_service::is_main_event_quest(const vorn_quest& quest) const
{
    const vorn_quest_event* event = get_event_by_id(quest.id);
    // Compares addresses as well as ids, so a copy of the base quest does not pass for it.
    return event && event->quest_event_base == &quest;
}

const vorn_achievement* quest_service::get_achivement(std::string_view name) const
{
    return find_in(m_achievements, name);
}

const vorn_quest* quest_service::get_achivement_quest(std::string_view achievement, vorn_quest_id id) const
{
    const vorn_achievement* ladder = get_achivement(achievement);
    const vorn_quest* quest = get_quest_by(id);
    // An unknown quest id gives null here too: the list is filled from defined_quest and holds no
    // null pointer.
    return ladder && contains(ladder->quests_list, quest) ? quest : nullptr;
}

const vorn_quest* quest_service::get_achivement_by_unlock(std::string_view unlock) const
{
    // The first match wins if several quests grant the same unlock.
    for (const auto& [name, achievement] : m_achievements)
        for (const vorn_quest* quest : achievement.quests_list)
            if (contains(quest->unlocks, unlock))
                return quest;
    return nullptr;
}

std::vector<vorn_quest_id> quest_service::get_visible_quests() const
{
    return quests_where([](const vorn_quest& quest) { return quest.is_active() && !quest.hidden; });
}

std::vector<vorn_quest_id> quest_service::get_active_quests() const
{
    return quests_where([](const vorn_quest& quest) { return quest.is_active(); });
}

std::vector<vorn_quest_id> quest_service::get_complited_quests() const
{
    return quests_where([](const vorn_quest& quest) { return quest.completed; });
}

// The test is a plain function pointer, so a lambda passed here can't capture anything.
std::vector<vorn_quest_id> quest_service::quests_where(bool (*test)(const vorn_quest&)) const
{
    std::vector<vorn_quest_id> ids;
    for (const auto& [id, quest] : m_quests)
        if (test(quest))
            ids.push_back(id);
    return ids;
}

game_object* quest_service::find_object_on_field_by_quest_tag(std::string_view tag) const
{
    return field().find_object_by_quest_tag(tag);
}

void quest_service::set_custom_show_rewards(vorn_quest_id id, item_amounts rewards)
{
    m_custom_show_rewards[id] = std::move(rewards);
}

item_amounts quest_service::get_show_rewards(const vorn_quest& quest) const
{
    // A custom entry wins even if it is empty. It changes only what is shown: complete_quest pays
    // from the quest's own rewards.
    const item_amounts* custom = find_in(m_custom_show_rewards, quest.id);
    return custom ? *custom : check_drop_rolls_all_rewards(quest.rewards.get_drop_action_rolls("complete"));
}

// The game state.

void quest_service::attach()
{
    // One parser serves both the loaded game state and the later server responses, so it has to
    // cope with a node that lists only some of the quests.
    const auto parse = std::bind_front(&quest_service::parse_quests, this);
    framework().game_state().add_handler({
        .name = state_section,
        .order = parse_order::quests,
        .reset_data = [this] { reset_data(); },
        .parse_game_state = parse,
        .parse_server_response = parse,
        .save = std::bind_front(&quest_service::save_quests, this),
    });

    command_processor& commands = framework().cmd_processor();
    // Adds the key kinds that the signatures below refer to, so it comes before the commands.
    add_key_kinds(commands);
    commands.add_native_command(
        quest_complete_command, "quest_id=ID:quest", std::bind_front(&quest_service::complete_quest, this));
    // The goal parameter may be repeated; claimed_goals collects them all.
    commands.add_native_command(goal_complete_command, "quest_id=ID:active_quest goal=N:quest_goal_index...",
        std::bind_front(&quest_service::complete_goals, this));
}

std::vector<std::string> quest_service::other_quest_ids(bool (*test)(const vorn_quest&)) const
{
    // Gathers up to four ids for a key kind that should not match it: "0", one above the highest
    // id, then up to two quests that pass the test. With 12 as the highest id the list starts "0",
    // "13"; without quests it starts "0", "1".
    std::vector<std::string> others{"0", to_text(m_quests.empty() ? 1 : m_quests.rbegin()->first + 1)};
    for (const vorn_quest_id id : quests_where(test))
        if (others.size() < 4)
            others.push_back(to_text(id));
    return others;
}

void quest_service::add_key_kinds(command_processor& commands)
{
    commands.add_key_kind("quest",
        {[this](std::string_view value, const command_params&) {
             const auto id = to_exact_integer(value);
             return id && get_quest_by(*id);
         },
            "a quest of the game",
            [this](const command_params&) { return other_quest_ids([](const vorn_quest&) { return false; }); }});
    commands.add_key_kind("active_quest",
        {[this](std::string_view value, const command_params&) {
             const auto id = to_exact_integer(value);
             return id && find_active_quest(*id);
         },
            "a quest that the player has under way",
            [this](const command_params&) {
                return other_quest_ids([](const vorn_quest& quest) { return !quest.is_active(); });
            }});
    // The goals' commands name the quest by its own key first, whose kind has refused a quest not under way.
    commands.add_key_kind(
        quest_goal_kind, index_kind("a goal of the quest that quest_id names", [this](const command_params& params) {
            // A quest that is not under way counts as having 0 goals, which leaves no valid index.
            const vorn_quest* quest = find_active_quest(static_cast<vorn_quest_id>(params.integer("quest_id")));
            return quest ? quest->goals.size() : 0;
        }));
}

void quest_service::reset_data()
{
    // Clears the runs only; the definitions stay, so the pointers in events and achievements
    // remain good.
    for (auto& [id, quest] : m_quests) {
        reset_progress(change(quest));
        m_completion_requested.erase(id);
    }
}

vorn_quest& quest_service::change(vorn_quest& quest, code_place where)
{
    // Must come before the write. The caller gets the quest back so that it can write in the same
    // expression, as in change(quest).started = true.
    m_runs.touch(quest.id, where);
    return quest;
}

void quest_service::parse_quests(const state_node& state)
{
    for_each_listed(state, state_section, [this](vorn_quest_id id, const state_node& node) {
        vorn_quest* quest = find_in(m_quests, id);
        // An id without a definition is skipped, and the callback reports it by returning false.
        if (quest) {
            parse_progress(change(*quest), node);
            // Goals may arrive complete without the quest being marked ready, so readiness is
            // worked out again. Dropping the request mark below lets the turn ask for completion
            // once more if the new state still calls for it.
            update_readiness(*quest);
            m_completion_requested.erase(id);
        }
        return quest != nullptr;
    });
}

void quest_service::save_quests(state_node& country) const
{
    // A quest neither started nor completed is left out of the save.
    for (const auto& [id, quest] : m_quests)
        if (quest.started || quest.completed)
            country.child(state_section).append(save_progress(quest));
}

// Progress.

void quest_service::fire_event(std::string_view event_id, amount count)
{
    trace("quest_event {} {}", event_id, count);
    // Zero and negative counts are dropped, so an event can't take progress back.
    if (count <= 0)
        return;
    // Heard outside a command, from an answer's callback or a window, the event lands beneath the commands sent
    // before it came: one of them taken back behind a refusal puts its quest back as it stood then, and the event is
    // counted again on top. Within a command's rules it is theirs.
    framework().cmd_processor().land_outside(
        "a quest event", [this, event = std::string(event_id), count] { count_event(event, count); });
}

void quest_service::count_event(std::string_view event_id, amount count)
{
    for (auto& [id, quest] : m_quests) {
        // The lifetime is tested directly, because an event may come after the end date but before
        // the turn that sets expired.
        if (!quest.is_active() || is_past_lifetime(quest))
            continue;
        // The step is cut to what the goal still lacks: at 8 of 10 an event of 5 adds min(5, 2)
        // and gives 10. Taking the smaller part before adding also keeps a huge count from
        // overflowing the sum.
        for (vorn_quest_goal& goal : quest.goals)
            if (counts_event(goal, event_id))
                advance_goal(quest, goal, goal.progress + std::min(count, goal.count - goal.progress));
    }
}

void quest_service::advance_goal(vorn_quest& quest, vorn_quest_goal& goal, amount progress)
{
    // Called before set_goal_progress, which may write to the goal even though its result is known
    // only afterwards.
    change(quest);
    if (!set_goal_progress(quest, goal, progress))
        return;
    // A goal that ends up ready still waits for the quest_goal_complete command; otherwise its
    // auto-complete news goes out, and the complete news with it if it is complete.
    announce(goal.is_ready ? events::quests_goal_ready : events::quests_goal_auto_complete, quest);
    if (goal.is_complete)
        announce(events::quests_goal_complete, quest);
    update_readiness(quest);
}

/// A quest without goals, such as the base of an event, is never done by itself.
void quest_service::update_readiness(vorn_quest& quest)
{
    // Tests is_complete, not is_ready: one goal that is ready but unclaimed holds the whole quest
    // back. The quest_ready test keeps the news from being announced twice.
    if (quest.quest_ready || !quest.is_active() || quest.goals.empty() ||
        !std::ranges::all_of(quest.goals, &vorn_quest_goal::is_complete))
        return;
    change(quest).quest_ready = true;
    announce(events::quests_ready, quest);
}

void quest_service::update()
{
    const state_service& state = framework().game_state();
    // Nothing moves before the state is loaded, while it is being parsed, or while the player is
    // on a field not their own.
    if (!state.is_loaded() || state.is_parsing() || !game().is_own_field())
        return;
    // A turn that changes no quest lands nothing.
    if (std::ranges::none_of(m_quests, [this](const auto& each) { return is_due(each.second); }))
        return;
    framework().cmd_processor().land_outside("the quests' turn", [this] {
        for (auto& [id, quest] : m_quests)
            update(quest);
    });
}

/// Whether the turn changes the quest: it starts or expires, a goal that follows a resource or a competition moves, or
/// its completion is to be asked for.
bool quest_service::is_due(const vorn_quest& quest) const
{
    // Has to cover the same cases as update(quest) below. A step added there but not here would
    // not run on a turn in which no other quest is due.
    if (can_start(quest) || expires(quest) || is_completion_due(quest))
        return true;
    return quest.is_active() && std::ranges::any_of(quest.goals, [&](const vorn_quest_goal& goal) {
        // The value is clamped before it is compared: a resource at -3 counts as 0, equals a
        // progress of 0, and so does not make the quest due on every turn. A drop, say from 40 to
        // 25, counts as a change as well.
        const std::optional<amount> followed = followed_progress(quest, goal);
        return followed && std::clamp<amount>(*followed, 0, goal.count) != goal.progress;
    });
}

void quest_service::update(vorn_quest& quest)
{
    // Starting comes first, so a quest that starts on this turn can also have its goals followed
    // and its completion asked for on the same turn.
    if (can_start(quest))
        start(quest);

    if (expires(quest))
        change(quest).expired = true;

    if (quest.is_active())
        for (vorn_quest_goal& goal : quest.goals)
            if (const std::optional<amount> followed = followed_progress(quest, goal);
                followed && std::clamp<amount>(*followed, 0, goal.count) != goal.progress)
                advance_goal(quest, goal, *followed);

    if (is_completion_due(quest))
        request_completion(quest);
}

bool quest_service::can_start(const vorn_quest& quest) const
{
    // The auto_start flag matters only here; start_quest and force_start do without it, and
    // without the level and the earlier quests.
    return quest.auto_start && !quest.started && !quest.completed && check_requires(quest);
}

/// A reward that has been earned in time outlasts the quest's lifetime.
bool quest_service::expires(const vorn_quest& quest) const
{
    return quest.is_active() && !quest.quest_ready && is_past_lifetime(quest);
}

/// What a goal that follows a resource or a competition's rating stands at; none for one that counts events, or is
/// reached.
std::optional<amount> quest_service::followed_progress(const vorn_quest& quest, const vorn_quest_goal& goal) const
{
    // A reached goal stops following, so spending the resource afterwards does not undo it.
    if (goal.is_reached())
        return std::nullopt;
    // A goal that names a resource follows that, even if its klass is "competition".
    if (!goal.resource.empty())
        return game().get_resource(goal.resource);
    if (goal.object_klass == competition_goal_klass)
        return competition_rating(*this, quest);
    return std::nullopt;
}

bool quest_service::is_completion_due(const vorn_quest& quest) const
{
    // Two cases lead to a request: a quest already completed but not yet rewarded, whether or not
    // it has auto_complete, and a ready quest that has auto_complete. The mark in
    // m_completion_requested keeps later turns from asking again.
    return (quest.completed ? !quest.rewarded : quest.quest_ready && quest.auto_complete) &&
        !m_completion_requested.contains(quest.id);
}

bool quest_service::check_requires(const vorn_quest& quest) const
{
    const auto is_completed = [this](vorn_quest_id id) {
        // An unknown id in the after list counts as not completed, so it keeps the quest from
        // starting by itself. An empty list asks for nothing.
        const vorn_quest* earlier = get_quest_by(id);
        return earlier && earlier->completed;
    };
    return game().level >= quest.level && std::ranges::all_of(quest.after, is_completed);
}

// What changes a quest outside a command's rules, from a window, an answer's callback or the turn, lands beneath the
// commands sent before it: one of them taken back behind a refusal puts the quest back as it stood then, and the change
// is made again on top. Within a command's rules it is theirs.

void quest_service::start_quest(vorn_quest_id id)
{
    // The id is captured and looked up when the change lands; an unknown one is ignored.
    framework().cmd_processor().land_outside("a quest started", [this, id] {
        if (vorn_quest* quest = find_in(m_quests, id))
            start(*quest);
    });
}

void quest_service::start(vorn_quest& quest)
{
    // Makes a repeated start harmless: the end date is not pushed back for a quest already
    // running.
    if (quest.started || quest.completed)
        return;
    change(quest).started = true;
    // With a server time of 1000 and a lifetime of 3600 the quest ends at 4600. A lifetime of 0
    // leaves the end date as it was.
    if (quest.lifetime > 0)
        quest.end_date_time = game().get_server_time_sec() + quest.lifetime;
}

void quest_service::force_start(vorn_quest_id id)
{
    framework().cmd_processor().land_outside("a quest started at once", [this, id] {
        vorn_quest* quest = find_in(m_quests, id);
        if (!quest)
            return;
        start(*quest);
        // A quest without goals is made ready here, because update_readiness passes over such
        // quests.
        if (quest->is_active() && quest->goals.empty())
            change(*quest).quest_ready = true;
    });
}

void quest_service::reach_goal(vorn_quest_id id, std::int64_t goal_index)
{
    vorn_quest& quest = m_quests.at(id);
    // An unknown quest id or goal index throws. A negative index turns into a very large one in
    // the cast and is refused in the same way.
    vorn_quest_goal& goal = quest.goals.at(static_cast<std::size_t>(goal_index));
    framework().cmd_processor().land_outside(
        "a quest goal reached", [this, &quest, &goal] { advance_goal(quest, goal, goal.count); });
}

void quest_service::extend_lifetime(vorn_quest_id id, int seconds)
{
    vorn_quest& quest = m_quests.at(id);
    framework().cmd_processor().land_outside("a quest's lifetime extended", [this, &quest, seconds] {
        // Capped one below end_date_max_value, since that value itself would be read as having no
        // end.
        change(quest).end_date_time = std::min(quest.end_date_time + seconds, end_date_max_value - 1);
    });
}

void quest_service::set_local_progress(vorn_quest_id id, const quest_progress& progress)
{
    // Fails on an unknown id, then fetches the quest again from the map because defined_quest
    // gives only const access.
    vorn_quest& quest = m_quests.at(defined_quest(id).id);
    framework().cmd_processor().land_outside("a quest's run", [this, &quest, progress] {
        // Replaces the quest's own progress but not that of its goals, which sits in the goals
        // themselves. The progress is captured by value, as the change may be made again later.
        static_cast<quest_progress&>(change(quest)) = progress;
        m_completion_requested.erase(quest.id);
    });
}

void quest_service::reset_quest_by_id(vorn_quest_id id)
{
    framework().cmd_processor().land_outside("a quest reset", [this, id] {
        vorn_quest* quest = find_in(m_quests, id);
        if (!quest)
            return;
        // The started flag and the end date stay as they are, so a running quest keeps its
        // remaining time.
        change(*quest).quest_ready = false;
        quest->rewarded = false;
        // The loop variable is the goal_progress base, so this clears the progress and keeps what
        // the goal asks for.
        for (goal_progress& goal : quest->goals)
            goal = {};
        m_completion_requested.erase(id);
    });
}

void quest_service::remove_quest_by_id(vorn_quest_id id)
{
    framework().cmd_processor().land_outside("a quest removed", [this, id] {
        vorn_quest* quest = find_in(m_quests, id);
        if (!quest)
            return;
        // The quest stays defined in m_quests; what is removed is the player's run through it.
        reset_progress(change(*quest));
        m_completion_requested.erase(id);
    });
}

void quest_service::end_non_auto_complete_quest(vorn_quest_id id)
{
    framework().cmd_processor().land_outside("a quest ended", [this, id] {
        vorn_quest* quest = find_in(m_quests, id);
        if (!quest || !quest->quest_ready)
            return;
        // Sets completed but pays nothing. The next turn finds the quest completed and not
        // rewarded, and asks for the quest_complete command, which pays.
        change(*quest).quest_ready = false;
        quest->completed = true;
        quest->completed_at_time = game().get_server_time_sec();
    });
}

/// Asked for once, as the change first lands: played again, the command asked for then runs again by itself.
void quest_service::request_completion(vorn_quest& quest)
{
    // Comes before the insert because the request mark is part of the run that take copies.
    change(quest);
    m_completion_requested.insert(quest.id);
    if (!game().journal().is_running_again())
        schedule(create_quest_complete_command(quest));
}

// Commands.

vorn_command quest_service::create_quest_complete_command(const vorn_quest& quest) const
{
    return vorn_command::native(quest_complete_command, {{"quest_id", quest.id}});
}

bool quest_service::accepts_completion(const vorn_quest& quest) const
{
    // Judges the service's own quest under this id, not the flags of the one passed in. A
    // completed quest is accepted too, since its reward may still be due.
    const vorn_quest* known = find_in(m_quests, quest.id);
    return known && (known->quest_ready || known->completed);
}

vorn_command quest_service::create_quest_goal_complete_command(
    const vorn_quest& quest, const std::vector<int>& goal_indices) const
{
    auto command = vorn_command::native(goal_complete_command, {{"quest_id", quest.id}});
    // Adds one "goal" parameter for each index, the form that claimed_goals reads.
    for (const int index : goal_indices)
        command.add_param("goal", index);
    return command;
}

vorn_quest& quest_service::require_quest(const command_params& params)
{
    return m_quests.at(defined_quest(params.integer("quest_id")).id);
}

vorn_cmd_local_status quest_service::complete_quest(
    const command_params& params, local_state& state, delegate_obj_info& services)
{
    vorn_quest& quest = require_quest(params);
    // A quest can be claimed twice, for instance by the turn and by a window. The second claim
    // ends here, pays nothing and is not sent.
    if (quest.rewarded)
        return cmd_local_processed_not_need_send;
    if (!accepts_completion(quest))
        fail("quest {} is not ready", quest.id);

    // The refusals are all above this point, so a refused command leaves the quest's run
    // untouched.
    change(quest).quest_ready = false;
    quest.completed = true;
    quest.completed_at_time = state.server_time();
    quest.rewarded = true;
    apply_rolls(quest.rewards.get_drop_action_rolls("complete"), state, services);
    // A game without competitions has no rank rewards to mark.
    if (auto* competitions = framework().find_component<quest_competitions>())
        competitions->mark_in_rewards_taken(quest.id, state);
    // Runs after the rolls, so that the level check sees what the rewards have added.
    services.get_objects_checks().update_level(state);
    for (const std::string& unlock : quest.unlocks)
        game().set_unlocker(unlock, true);

    announce_completion(quest);
    state.update_modify_flag(vorn_city_update_flag_country);
    return cmd_local_processed;
}

vorn_cmd_local_status quest_service::complete_goals(
    const command_params& params, local_state& state, delegate_obj_info& services)
{
    vorn_quest& quest = require_quest(params);
    // Checks the whole claim before change(), so one bad goal refuses it with no goal paid.
    const auto indices = claimed_goals(quest, params);

    change(quest);
    for (const std::int64_t index : indices) {
        vorn_quest_goal& goal = *element_at(quest.goals, index);
        // Replaces the goal's whole progress, so is_ready returns to its default and the goal
        // can't be claimed again. Goal 2 then pays the rolls named "complete_2".
        static_cast<goal_progress&>(goal) = {.progress = goal.count, .is_complete = true};
        apply_rolls(quest.goal_rewards.get_drop_action_rolls(fmt::format("complete_{}", index)), state, services);
    }
    services.get_objects_checks().update_level(state);
    // Called after the loop, when the claimed goals are all complete; the last open goals of a
    // quest make it ready here.
    update_readiness(quest);

    // The news goes out once for each command, however many goals it completes.
    announce(events::quests_goal_auto_complete, quest);
    announce(events::quests_goal_complete, quest);
    state.update_modify_flag(vorn_city_update_flag_country);
    return cmd_local_processed;
}

quest_service& quests_processor()
{
    return framework().quests_processor();
}

std::vector<const vorn_quest*> event_api::get_sort_quests_by_event_id(vorn_quest_id main_quest_id)
{
    const vorn_quest_event* event = quests_processor().get_event_by_id(main_quest_id);
    if (!event)
        return {};
    // Sorts a copy, so the event's own list keeps its order.
    std::vector<const vorn_quest*> sorted = event->quests_list;
    std::ranges::stable_sort(sorted, [](const vorn_quest* left, const vorn_quest* right) {
        // Equal sort_order values fall back to the id: (1, 9) stands before (2, 3), and (2, 3)
        // before (2, 5).
        return std::tie(left->sort_order, left->id) < std::tie(right->sort_order, right->id);
    });
    return sorted;
}

item_amounts event_api::append_rewards(vorn_quest_id quest_id)
{
    const vorn_quest* quest = quests_processor().get_quest_by(quest_id);
    // Reads the defined rewards and ignores those set by set_custom_show_rewards; an unknown id
    // gives an empty result.
    return quest ? check_drop_rolls_all_rewards(quest->rewards.get_drop_action_rolls("complete")) : item_amounts{};
}

} // namespace city
