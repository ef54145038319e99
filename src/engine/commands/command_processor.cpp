#include "engine/commands/command_processor.h"

#include "engine/clock.h"
#include "engine/commands/native_commands.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game_state.h"
#include "engine/model/journal.h"
#include "support/containers.h"

#include <limits>
#include <variant>

namespace city {
namespace {

constexpr std::string_view friend_field_refusal = "not allowed on a friend's field";
/// Ticks and timed handlers' commands played before one command that runs again, at most: more is a timer that
/// restarts at its own end.
constexpr int max_plays_before_entry = 1000;

millis current_tick()
{
    return framework().clock().tick();
}

template <class Value>
std::vector<Value> take_due(std::multimap<millis, Value>& waiting)
{
    std::vector<Value> due;
    while (!waiting.empty() && waiting.begin()->first <= current_tick())
        due.push_back(std::move(waiting.extract(waiting.begin()).mapped()));
    return due;
}

void add_standard_params(vorn_command& command)
{
    command.room_id = command.room_id.value_or(game().room_id);
    command.add_param_without_duplicate("command", command.get_command_name());
    if (!command.get_params().find("room_id"))
        command.add_param("room_id", *command.room_id);
    if (command.item_id != 0 && !command.get_params().find("item_id"))
        command.add_param("item_id", command.item_id);
}

/// What an answer says of a field that the player has left is the server's to keep: he finds it there on his return.
state_node without_field(state_node response)
{
    if (state_node* country = response.find("country"))
        country->remove_children("field");
    return response;
}

} // namespace

command_processor::command_processor()
{
    add_native_commands(*this);
}

void command_processor::schedule(vorn_command command, millis delay)
{
    // A timed handler that plays as of its end waits from then, as it would have in its turn: a wait that has passed
    // by now ends at once, and its command plays as of that wait's end, in order with what plays again.
    // The same wait, scheduled again by the handler as it plays again behind a later refusal, waits once.
    if (delay > 0 && m_ticking_as_of) {
        const millis due = *m_ticking_as_of + delay;
        const millis now = game().get_server_time_msec();
        const std::string waiting = scheduled_as(command);
        if (std::ranges::any_of(m_delayed, [&](const auto& each) {
                const delayed_command& delayed = each.second;
                return delayed.ends_at == due && scheduled_as(delayed.command) == waiting;
            }))
            return;
        if (due <= now)
            command.time_to_process = command.time_to_process.value_or(due);
        m_delayed.emplace(current_tick() + std::max<millis>(due - now, 0),
            delayed_command{std::move(command), framework().is_time_passing(), due, due});
        return;
    }
    // A timed handler that plays as of its end has its commands processed as of then.
    if (m_ticking_as_of && !command.time_to_process)
        command.time_to_process = *m_ticking_as_of;
    if (delay > 0) {
        m_delayed.emplace(current_tick() + delay, delayed_command{std::move(command), framework().is_time_passing(),
                                                      game().get_server_time_msec() + delay, {}, ++m_delayed_made});
        return;
    }
    batch single;
    single.commands.push_back(std::move(command));
    enqueue(std::move(single));
}

void command_processor::schedule_together(std::vector<vorn_command> commands)
{
    enqueue({std::move(commands), true});
}

void command_processor::add_native_command(
    std::string_view name, command_keys keys, local_proc_func local_proc, bool can_exec_on_friend_field)
{
    m_native_commands.insert_or_assign(
        std::string(name), native_command{std::move(keys), std::move(local_proc), can_exec_on_friend_field});
}

bool command_processor::is_listed_for_sale(const object_info& item) const
{
    return std::ranges::any_of(m_sale_lists, [&item](const sale_list& lists) { return lists(item); });
}

std::vector<std::string> command_processor::native_command_names() const
{
    return keys_of(m_native_commands);
}

const command_keys* command_processor::native_command_keys(std::string_view name) const
{
    const native_command* native = find_in(m_native_commands, name);
    return native ? &native->keys : nullptr;
}

const key_family* command_processor::find_key_family(std::string_view name) const
{
    return find_in(m_key_families, name);
}

void command_processor::add_lua_handler(std::string_view name, timed_handler handler)
{
    m_timed_handlers[std::string(name)] = std::move(handler);
}

void command_processor::rebase_timers()
{
    const millis delta = game().advance_update_timestamp();
    if (delta == 0)
        return;
    // The times left that the handlers keep count from the new update: the same records, as of a later moment.
    const journal_door door(game(), allowed_writer::timers);
    for (const auto& [name, handler] : m_timed_handlers)
        if (const auto age = handler.process_end_update)
            run_hook(name, [&] { age(delta); });
}

void command_processor::enqueue(batch commands)
{
    commands.is_time_passing = framework().is_time_passing();
    m_queued.push_back(std::move(commands));
    process_queued();
}

void command_processor::process_queued()
{
    if (m_is_processing || framework().game_state().is_parsing())
        return;
    m_is_processing = true;
    while (!m_queued.empty()) {
        batch next = std::move(m_queued.front());
        m_queued.pop_front();
        run_hook("command processing", [&] { process(std::move(next)); });
    }
    m_is_processing = false;
}

void command_processor::process(batch commands)
{
    // A command that waited for another, or for a state to be read, goes as what scheduled it.
    const time_passing as_scheduled(framework(), commands.is_time_passing);
    std::vector<vorn_command> allowed;
    for (vorn_command& command : commands.commands) {
        add_standard_params(command);
        if (is_allowed_here(command))
            allowed.push_back(std::move(command));
        else if (!is_left_out(command))
            refuse(command, friend_field_refusal);
    }
    if (allowed.empty())
        return;

    run_hook("additional command processing", [&] {
        if (commands.is_together && hooks.multi_command_additional_processing)
            hooks.multi_command_additional_processing(allowed);
        if (!commands.is_together && hooks.command_additional_processing)
            hooks.command_additional_processing(allowed.front());
    });
    for (vorn_command& command : allowed)
        process_locally(command);
}

bool command_processor::is_allowed_here(const vorn_command& command) const
{
    if (game().is_own_field())
        return true;
    if (takes_feature_rules(command.m_name, command.m_params))
        return hooks.can_exec_on_friend_field && hooks.can_exec_on_friend_field(command.m_name);
    const native_command* native = find_in(m_native_commands, command.m_name);
    return native && native->can_exec_on_friend_field;
}

void command_processor::process_locally(vorn_command& command)
{
    rebase_timers();
    if (is_left_out(command))
        return;
    const std::size_t queued = m_queued.size();
    const std::int64_t delayed = m_delayed_made;
    local_state state(game());
    if (command.time_to_process)
        state.set_processing_time_ms(*command.time_to_process);
    local_run run{takes_feature_rules(command.m_name, command.m_params), command.m_name, command.m_params,
        state.get_processing_time_ms(), m_objects_checks.get_generators(), command.m_tick_of_end};
    journal_segment changes;
    vorn_cmd_local_status status{};
    try {
        status = run_local_proc(run, state, changes);
    } catch (const error& refusal) {
        return refuse(command, refusal.what());
    } catch (const std::exception& failure) {
        report_fault("exception in command {}: {}", command.m_name, failure.what());
        return refuse(command, failure.what());
    }

    for (const object_id id : state.modified_object_ids())
        field().mark_changed(id);
    if (status != cmd_local_not_processed)
        framework().game_state().mark_changed(state.is_field_modified());
    if (status != cmd_local_not_processed && state.is_field_modified())
        ++m_field_changes;

    if (hooks.on_local_processed && status != cmd_local_not_processed)
        run_hook("local processed", [&] { hooks.on_local_processed(command, state.modified_object_ids()); });
    const bool is_sent = status != cmd_local_processed_not_need_send;
    if (is_sent)
        add_additional_params(command);
    command.has_cmd_id &= is_sent;
    const std::string name = m_watcher ? command.m_name : "";
    const std::int64_t serial = open(command, state.is_field_modified(), is_sent);
    // Whatever its rules changed, none included, the command runs again on what an earlier answer leaves, and its
    // own answer is read again on top. One that its rules turned down without a refusal, changing nothing and
    // sending nothing, has nothing to run again; a change that they wrote only to a record of their own (a
    // manager's cache, what is undone by `on_rollback`) is a change all the same.
    const bool is_turned_down = !is_sent && !state.is_modified() && changes.is_empty();
    if (find_local_proc(run) && !is_turned_down) {
        kept_changes& kept = m_kept[place_of(serial)] = {std::move(run), {}, std::move(changes)};
        kept.serial = serial;
        kept.is_made_as_time_passed = framework().is_time_passing();
        kept.scheduled = scheduled_since(queued, delayed);
    }
    if (!is_sent)
        m_answers[serial] = {serial, true, {}};
    else if (command.commit_delay > 0)
        m_uncommitted.emplace(current_tick() + command.commit_delay, to_wire(command, serial));
    else
        send(to_wire(command, serial));
    if (m_watcher)
        m_watcher->on_local_acceptance(name);
}

std::optional<command_processor::local_run> command_processor::dry_run_of(const vorn_command& asked)
{
    vorn_command command = asked;
    add_standard_params(command);
    if (!is_allowed_here(command))
        return std::nullopt;
    const bool are_features = takes_feature_rules(command.m_name, command.m_params);
    local_run run{are_features, std::move(command.m_name), std::move(command.m_params),
        command.time_to_process.value_or(local_state(game()).get_processing_time_ms()),
        m_objects_checks.get_generators()};
    if (!find_local_proc(run))
        return std::nullopt;
    return run;
}

rule_verdict command_processor::dry_run(const vorn_command& asked)
{
    const std::optional<local_run> run = dry_run_of(asked);
    if (!run) {
        vorn_command command = asked;
        add_standard_params(command);
        if (!is_allowed_here(command))
            return {false, refusal_kind::friend_field, std::string(friend_field_refusal)};
        return {};
    }
    // The commands that wait, scheduled while other rules or a state's parse ran, run before the one asked about.
    std::vector<local_run> waiting;
    for (const batch& each : m_queued)
        for (const vorn_command& queued : each.commands)
            if (std::optional<local_run> before = dry_run_of(queued))
                waiting.push_back(std::move(*before));

    // What the rules schedule waits for them and is dropped; what they draw is drawn again by the command itself.
    const logger::hushed quiet(framework().log());
    const bool was_processing = std::exchange(m_is_processing, true);
    std::deque<batch> queued = std::exchange(m_queued, {});
    std::multimap<millis, delayed_command> delayed = std::exchange(m_delayed, {});
    const objects_checks::generators draws = m_objects_checks.get_generators();
    rule_verdict verdict = try_rules(waiting, *run);
    m_queued = std::move(queued);
    m_delayed = std::move(delayed);
    m_is_processing = was_processing;
    m_objects_checks.set_generators(draws);
    return verdict;
}

rule_verdict command_processor::try_rules(const std::vector<local_run>& waiting, const local_run& run)
{
    // Never committed: whatever the rules change, and whatever waits for a commit, goes with the transaction.
    const times_counted_from as_of(game(), run.processing_time);
    const journal_door door(game(), allowed_writer::dry_run);
    transaction rules(game());
    for (const local_run& before : waiting) {
        // One that its rules refuse leaves nothing, as it would when it runs.
        transaction its_own(game());
        local_state state(game());
        state.set_processing_time_ms(before.processing_time);
        delegate_obj_info services;
        try {
            check_marked_keys(before);
            if ((*find_local_proc(before))(before.params, state, services) != cmd_local_error_processing)
                its_own.commit();
        } catch (const std::exception&) {
            // Refused: it changes nothing for the one asked about.
        }
    }
    local_state state(game());
    state.set_processing_time_ms(run.processing_time);
    delegate_obj_info services;
    try {
        check_marked_keys(run);
        if ((*find_local_proc(run))(run.params, state, services) == cmd_local_error_processing)
            return {false, refusal_kind::other, "local processing failed"};
    } catch (const refusal& refused) {
        return {false, refused.kind(), refused.what()};
    } catch (const error& refused) {
        return {false, refusal_kind::other, refused.what()};
    } catch (const std::exception& failure) {
        report_fault("exception in command {}: {}", run.name, failure.what());
        return {false, refusal_kind::other, failure.what()};
    }
    return {};
}

/// The command is done with here: its name and parameters move to the wire.
wire_command command_processor::to_wire(vorn_command& command, std::int64_t serial)
{
    wire_command wire{serial, std::move(command.m_name), 0, std::move(command.m_params), std::move(command.server_dir),
        command.has_cmd_id};
    wire.room_id = static_cast<int>(wire.params.find_integer("room_id").value_or(game().room_id));
    wire.params.erase("command");
    wire.params.erase("room_id");
    return wire;
}

void command_processor::add_additional_params(vorn_command& command) const
{
    if (!hooks.add_command_additional_param)
        return;
    run_hook("command additional params", [&] {
        const command_params offered = hooks.add_command_additional_param(command);
        for (const auto& [name, value] : offered.all())
            if (!command.get_params().find(name))
                command.add_param(name, value);
    });
}

const local_proc_func* command_processor::find_local_proc(const local_run& run) const
{
    const local_proc_func* local_proc = nullptr;
    if (run.takes_feature_rules)
        local_proc = &hooks.local_proc;
    else if (const native_command* native = find_in(m_native_commands, run.name))
        local_proc = &native->local_proc;
    return local_proc && *local_proc ? local_proc : nullptr;
}

vorn_cmd_local_status command_processor::run_local_proc(
    const local_run& run, local_state& state, journal_segment& changes)
{
    const local_proc_func* local_proc = find_local_proc(run);
    if (!local_proc)
        return cmd_local_not_processed;

    // A command runs as of its processing time, also when that lies behind the last update (a command that runs
    // again after a refusal, or one given an earlier `time_to_process`): the field's timers count from it meanwhile.
    const times_counted_from as_of(game(), run.processing_time);
    const journal_door door(game(), allowed_writer::rules);
    transaction rules(game());
    check_marked_keys(run);
    delegate_obj_info services;
    const vorn_cmd_local_status status = (*local_proc)(run.params, state, services);
    if (status == cmd_local_error_processing)
        fail("local processing failed");
    changes = rules.commit();
    return status;
}

std::int64_t command_processor::open(vorn_command& command, bool is_field_modified, bool is_sent)
{
    m_open[++m_last_serial] = {std::move(command.m_on_complete), std::move(command.m_on_error), is_field_modified,
        command.has_cmd_id, is_sent ? command.m_name : "", is_sent ? command.m_params : command_params(),
        current_field_place(), framework().is_time_passing()};
    return m_last_serial;
}

command_processor::field_place command_processor::current_field_place()
{
    return {game().owner_id, game().room_id};
}

void command_processor::refuse(vorn_command& command, std::string_view reason)
{
    if (m_watcher)
        m_watcher->on_local_refusal(command.m_name, reason);
    trace("refused {}: {}", command.m_name, reason);
    open_refused(command);
}

bool command_processor::is_left_out(vorn_command& command)
{
    if (!m_watcher || m_watcher->on_local_processing(command.m_name))
        return false;
    open_refused(command, true);
    return true;
}

void command_processor::open_refused(vorn_command& command, bool is_left_out)
{
    command.has_cmd_id = false;
    const std::int64_t serial = open(command, false, false);
    m_open[serial].is_left_out = is_left_out;
    if (is_left_out && m_watcher->holds_left_out(serial))
        m_unanswered.insert(serial);
    else
        m_answers[serial] = {serial, false, {}};
}

void command_processor::send(const wire_command& command)
{
    trace("sent {}{}{}", command.name, command.params.all().empty() ? "" : " ", command.params);
    m_unanswered.insert(command.serial);
    ++m_sends;
    if (open_command* open = find_in(m_open, command.serial))
        open->sent_as = m_sends;
    if (kept_changes* kept = find_in(m_kept, kept_place(command.serial)); kept && kept->serial == command.serial)
        kept->sent_as = m_sends;
    if (m_link)
        run_hook("the server link", [&] { m_link->send(command); });
}

void command_processor::on_answer(server_answer answer)
{
    const std::int64_t serial = answer.serial;
    if (m_unanswered.erase(serial) == 0)
        return warnlog("[command_processor] an answer to command {}, which waits for none", serial);
    if (answer.is_success)
        framework().game_state().mark_changed(m_open.at(serial).is_field_modified);
    m_answers[serial] = std::move(answer);
}

bool command_processor::is_sent_as_time_passed(std::int64_t serial) const
{
    const open_command* command = find_in(m_open, serial);
    return command && command->is_sent_as_time_passed;
}

int command_processor::unanswered_count() const
{
    return count_of(m_unanswered);
}

bool command_processor::is_awaiting_answer(
    std::string_view name, const std::function<bool(const command_params&)>& matches) const
{
    // A command that runs again sees what it saw the first time: the commands sent before it.
    return std::ranges::any_of(m_open, [&](const auto& each) {
        const open_command& command = each.second;
        return !name.empty() && (m_running_again == 0 || each.first < m_running_again) && command.name == name &&
            (!matches || matches(command.params));
    });
}

void command_processor::update()
{
    m_timed_handlers_run.clear();
    for (const auto& [serial, answer] : std::exchange(m_answers, {}))
        finish(answer);
    release_delayed();
    end_what_has_come_due();
    framework().game_state().announce_changes();
}

void command_processor::finish(const server_answer& answer)
{
    const open_command command = std::move(m_open.extract(answer.serial).mapped());
    // What the answer makes the game send follows from the command: the player's, or the game's own.
    const time_passing as_sent(framework(), command.is_sent_as_time_passed);
    if (command.has_cmd_id)
        game().server_cmd_id = answer.serial;

    state_service& state = framework().game_state();
    std::optional<state_node> response;
    if (answer.response)
        response = command.sent_from == current_field_place() ? *answer.response : without_field(*answer.response);
    if (answer.is_success && command.is_refused_as_it_ran_again)
        ++m_field_changes;
    // The timed records that were due already are left to the turn, as they would have been without the refusal.
    const std::set<std::string, std::less<>> due_before =
        answer.is_success ? std::set<std::string, std::less<>>() : due_timed_handlers();
    const std::set<object_id> objects_due_before = answer.is_success ? std::set<object_id>() : due_objects();
    std::optional<landing_refusal> refusal_landing;
    if (!answer.is_success)
        refusal_landing.emplace(m_refusal_landing, answer.serial);
    {
        const journal_door door(game(), allowed_writer::answer);
        const journal_place place = kept_place(answer.serial);
        if (!answer.is_success && m_kept.contains(place))
            take_back(answer.serial, command.sent_as, response);
        else if (response &&
            (m_kept.upper_bound(place) != m_kept.end() || first_out_after_beneath(place, command.sent_as)))
            land_beneath(answer.serial, command.sent_as, place, response);
        else if (response)
            state.apply_response(*response);
    }
    keep_answered(answer);
    play_late();
    // A process or a timed record whose end passed while the refused command had it stopped ends now, before anything
    // hears of the take-back: what the refusal leaves is the game that never sent the command, where it ended in its
    // time.
    if (!answer.is_success) {
        tick_due_objects(&objects_due_before);
        run_timed_handlers(&due_before);
    }
    state.announce_changes();
    refusal_landing.reset();
    const bool tells_refusal = !answer.is_success && m_watcher;
    if (tells_refusal)
        m_watcher->on_refusal_steps(answer.serial, command.is_left_out, false);
    const auto follow = [&](const name_map<std::vector<confirmation_follow_up>>& registered) {
        if (const std::vector<confirmation_follow_up>* follow_ups = find_in(registered, command.name);
            follow_ups && answer.is_success)
            for (const confirmation_follow_up& each : *follow_ups)
                run_hook("a confirmation's follow-up", [&] { each(command.params); });
    };
    follow(m_confirmation_leads);
    for (const callback& each : answer.is_success ? command.on_complete : command.on_error)
        run_hook("a command's callback", each);
    follow(m_confirmation_follow_ups);
    if (!answer.is_success)
        framework().notify_center().fire_event(events::command_processor_command_error, call_sync);
    if (tells_refusal && m_watcher)
        m_watcher->on_refusal_steps(answer.serial, command.is_left_out, true);
}

/// The changes of a confirmed command are kept while one before it may still be refused.
void command_processor::keep_answered(const server_answer& answer)
{
    if (kept_changes* kept = find_in(m_kept, kept_place(answer.serial))) {
        kept->is_answered = true;
        kept->response = answer.response;
    }
    while (!m_kept.empty() && m_kept.begin()->second.is_answered)
        m_kept.erase(m_kept.begin());
    if (m_kept.empty())
        m_played_before_entries.clear();
}

command_processor::journal_place command_processor::kept_place(std::int64_t serial) const
{
    if (m_kept.contains(place_of(serial)))
        return place_of(serial);
    for (const auto& [place, kept] : m_kept)
        if (kept.serial == serial)
            return place;
    return place_of(serial);
}

/// The later commands' changes go, then the refused one's; the refusal's true values are read, and the later
/// commands run again on what is left.
void command_processor::take_back(
    std::int64_t serial, std::int64_t sent_as, const std::optional<state_node>& response)
{
    const journal_place place = kept_place(serial);
    kept_changes refused = std::move(m_kept.extract(place).mapped());
    m_refused_places.insert(place);
    // What the game first played and sent is played again as a first run wherever it comes due once more: the
    // server has not taken it.
    if (refused.first_play)
        m_played_before_entries.erase(*refused.first_play);
    land_beneath(serial, sent_as, place, response, &refused.changes);
    // The field's listeners would ask again for what was refused: the error callbacks redraw instead.
    framework().game_state().mark_changed(false);
}

/// An answer speaks of the game as its command left it: the changes of the commands after it go (and those of the
/// refused command itself, if given), the answer's values are read, what follows a record that an answer brought anew
/// catches up with it, and the later commands run again on top, each as it first ran. What only a first run does (its
/// send, a window or an event on commit, what the processed hook hears) is not done again.
void command_processor::land_beneath(std::int64_t serial, std::int64_t sent_as, journal_place place,
    const std::optional<state_node>& response, journal_segment* refused)
{
    // What shows a record that all this changes hears of it once the later entries are on top again, and so does
    // what follows the game's notifications: the answer's round of them waits for that.
    const settling settle(game());
    const journal_door door(game(), allowed_writer::answer);
    std::optional<state_service::announcements_held> held(std::in_place, framework().game_state());
    const bool was_landing = std::exchange(m_is_landing, true);
    // What stands beneath it but went out after it, held back by its commit delay or played late, comes off too.
    const auto later = m_kept.upper_bound(place);
    const std::optional<journal_place> beneath = first_out_after_beneath(place, sent_as);
    const auto from = beneath ? m_kept.find(*beneath) : later;
    for (auto each = m_kept.end(); each != later;)
        (--each)->second.changes.take_back(game());
    if (refused)
        refused->take_back(game());
    for (auto each = later; each != from;)
        (--each)->second.changes.take_back(game());
    // What reading the answer schedules is new, and waits until the later commands are on top again: sent after
    // them, it runs after them, and once.
    const bool was_processing = std::exchange(m_is_processing, true);
    if (response)
        framework().game_state().apply_response(*response);
    // What shows a record that an answer has brought anew since follows it, now that the rest is as it was.
    game().journal().end_taking_back();

    // The answer holds the server's records as the commands sent before this one left them. Those stand before it in
    // the journal, but for one that went out after commands processed later (held back by its commit delay, or first
    // played before a kept entry and sent as a refusal landed): the entries after it that were sent before it run
    // again first, on values that hold them already, and the values are read once more on top of them; then the rest
    // runs again, in its order, what never goes out among them too, as the server knows nothing of it. What plays
    // for the first time before an entry as it runs again is not run again here.
    std::vector<journal_place> held_by_answer;
    std::vector<journal_place> on_top;
    for (auto each = from; each != m_kept.end(); ++each) {
        const bool is_on_top = each->first < place ? goes_out_after(each->second, sent_as)
                                                   : is_sent_after(each->first, each->second, serial, sent_as);
        (is_on_top ? on_top : held_by_answer).push_back(each->first);
    }

    const objects_checks::generators draws = m_objects_checks.get_generators();
    const std::size_t queued = m_queued.size();
    std::deque<batch> anew;
    const auto run_each = [&](const std::vector<journal_place>& places) {
        for (const journal_place at : places)
            if (kept_changes* kept = find_in(m_kept, at))
                run_again(at, *kept, anew);
    };
    run_each(held_by_answer);
    if (response && !held_by_answer.empty())
        framework().game_state().apply_response(*response);
    run_each(on_top);
    // What a command or a change from outside scheduled as it ran before has been scheduled already, and so has what
    // the answer's values, read again, schedule. What one schedules for the first time goes out once all is on top.
    m_queued.resize(queued);
    std::ranges::move(anew, std::back_inserter(m_queued));
    m_is_processing = was_processing;
    m_is_landing = was_landing;
    m_objects_checks.set_generators(draws);
    held.reset();
    process_queued();
}

std::optional<command_processor::journal_place> command_processor::first_out_after_beneath(
    journal_place place, std::int64_t sent_as) const
{
    for (auto each = m_kept.begin(); each != m_kept.end() && each->first < place; ++each)
        if (goes_out_after(each->second, sent_as))
            return each->first;
    return std::nullopt;
}

bool command_processor::goes_out_after(const kept_changes& kept, std::int64_t sent_as) const
{
    if (kept.outside || sent_as == 0)
        return false;
    if (kept.sent_as != 0)
        return kept.sent_as > sent_as;
    return std::ranges::any_of(m_uncommitted, [&](const auto& each) { return each.second.serial == kept.serial; });
}

bool command_processor::is_sent_after(
    journal_place at, const kept_changes& each, std::int64_t serial, std::int64_t sent_as)
{
    if (sent_as == 0)
        return each.outside ? at.serial >= serial : each.serial > serial;
    // A change from outside that came once the command had gone out; a command that went out after it, or has yet to.
    if (each.outside)
        return each.sent_as >= sent_as;
    return each.sent_as == 0 || each.sent_as > sent_as;
}

void command_processor::run_again(journal_place place, kept_changes& kept, std::deque<batch>& anew)
{
    const std::size_t queued = m_queued.size();
    const std::int64_t delayed = m_delayed_made;
    if (kept.outside)
        play_outside_again(place, kept);
    else if (!kept.is_refused_here)
        run_rules_again(place, kept);
    // Told apart by what its earlier runs scheduled: the same command again has gone out already. What a run that no
    // longer fits scheduled goes with it.
    std::vector<std::string> before = kept.scheduled;
    for (auto each = m_queued.begin() + static_cast<std::ptrdiff_t>(queued);
         each != m_queued.end() && !kept.is_refused_here; ++each) {
        // Sent as the entry came, whatever the answer that lands beneath it came as: a chat's change is no tick's.
        batch fresh{{}, each->is_together, kept.is_made_as_time_passed};
        for (vorn_command& command : each->commands) {
            std::string as = scheduled_as(command);
            if (const auto same = std::ranges::find(before, as); same != before.end()) {
                before.erase(same);
                continue;
            }
            kept.scheduled.push_back(std::move(as));
            fresh.commands.push_back(std::move(command));
        }
        if (!fresh.commands.empty())
            anew.push_back(std::move(fresh));
    }
    m_queued.resize(queued);
    // So is one it schedules for later: the same wait again is already waiting, or has gone out.
    for (auto each = m_delayed.begin(); each != m_delayed.end();) {
        if (each->second.made <= delayed) {
            ++each;
            continue;
        }
        std::string as = scheduled_as(each->second.command);
        if (const auto same = std::ranges::find(before, as); same != before.end() || kept.is_refused_here) {
            if (same != before.end())
                before.erase(same);
            each = m_delayed.erase(each);
            continue;
        }
        kept.scheduled.push_back(std::move(as));
        ++each;
    }
    if (kept.outside)
        return;
    if (m_link && m_unanswered.contains(kept.serial))
        run_hook("the server link", [&, serial = kept.serial] { m_link->ran_again(serial); });
    // The server has confirmed it, whether or not it fits here now: its answer, later than the one beneath, holds.
    if (kept.response && kept.is_refused_here)
        ++m_field_changes;
    if (kept.response)
        framework().game_state().apply_response(*kept.response);
}

void command_processor::run_rules_again(journal_place place, kept_changes& kept)
{
    const std::int64_t serial = kept.serial;
    rebase_timers();
    const running_again again(game());
    // The ticks that came due before it are its to keep: taken back with it, they play again before it.
    std::optional<transaction> with_ticks(std::in_place, game());
    tick_due_as_of(kept.run.processing_time, place, with_ticks);
    local_state state(game());
    state.set_processing_time_ms(kept.run.processing_time);
    m_objects_checks.set_generators(kept.run.draws);
    m_running_again = serial;
    try {
        journal_segment within;
        run_local_proc(kept.run, state, within);
        m_running_again = 0;
    } catch (const std::exception& refusal) {
        m_running_again = 0;
        kept.changes = with_ticks->commit();
        kept.is_refused_here = true;
        if (open_command* command = find_in(m_open, serial))
            command->is_refused_as_it_ran_again = true;
        trace("refused {} as it ran again: {}", kept.run.name, refusal.what());
        return;
    }
    kept.changes = with_ticks->commit();
    for (const object_id id : state.modified_object_ids())
        field().mark_changed(id);
}

std::string command_processor::scheduled_as(const vorn_command& command)
{
    return fmt::format("{} {}", command.m_name, command.m_params);
}

std::vector<std::string> command_processor::scheduled_since(std::size_t from, std::int64_t delayed_from) const
{
    std::vector<std::string> scheduled;
    for (auto each = m_queued.begin() + static_cast<std::ptrdiff_t>(from); each != m_queued.end(); ++each)
        for (const vorn_command& command : each->commands)
            scheduled.push_back(scheduled_as(command));
    for (const auto& [tick, delayed] : m_delayed)
        if (delayed.made > delayed_from)
            scheduled.push_back(scheduled_as(delayed.command));
    return scheduled;
}

void command_processor::tick_due_as_of(millis moment, journal_place place, std::optional<transaction>& entry)
{
    // One at a time, the earliest first, each as of its own end, as they came in their turn: what a tick starts or
    // writes counts from then, and a process that it starts may end by the moment too. One that stays due as it was
    // (a class that overlooks its timer, a handler whose command its rules refuse) plays once.
    std::set<std::pair<std::string, millis>, std::less<>> played;
    using delayed_at = std::multimap<millis, delayed_command>::iterator;
    // What their rules schedule is theirs, not the entry's: of a first play it is left out, as its send waits for the
    // landing, and of one played in its turn it has been scheduled then.
    const std::size_t queued_before = m_queued.size();
    int round = 0;
    for (; round < max_plays_before_entry; ++round) {
        std::optional<std::pair<millis, std::variant<object_id, std::string, delayed_at>>> next;
        // Ended timers wait while play is held behind a window of the engine, as they do in their turn.
        if (!field().timer_locked)
            for (const auto& [end, id] : field().due_by(moment))
                if (!played.contains({std::to_string(id), end})) {
                    next.emplace(end, id);
                    break;
                }
        for (const auto& [name, handler] : m_timed_handlers)
            run_hook(name, [&, &name = name, &handler = handler] {
                if (!handler.run_tick_command || !handler.get_process_end || handler.get_process_end() == 0)
                    return;
                const millis end = end_of(handler);
                if (end <= moment && (!next || end < next->first) && !played.contains({"handler " + name, end}) &&
                    !has_played_in_its_turn(name, end))
                    next.emplace(end, name);
            });
        // What a handler played so scheduled with a wait that ended by then.
        for (auto each = m_delayed.begin(); each != m_delayed.end(); ++each)
            if (const std::optional<millis> ends_at = each->second.ends_at;
                ends_at && *ends_at <= moment && (!next || *ends_at < next->first))
                next.emplace(*ends_at, each);
        if (!next)
            break;
        const millis end = next->first;
        if (const delayed_at* waited = std::get_if<delayed_at>(&next->second)) {
            delayed_command delayed = std::move(m_delayed.extract(*waited).mapped());
            const time_passing as_scheduled(framework(), delayed.is_time_passing);
            play_before_entry(std::move(delayed.command), end, place, entry);
            continue;
        }
        if (const object_id* id = std::get_if<object_id>(&next->second)) {
            played.emplace(std::to_string(*id), end);
            play_before_entry(vorn_command::native("tick", {{"item_id", *id}}), end, place, entry);
            continue;
        }
        const std::string& name = std::get<std::string>(next->second);
        played.emplace("handler " + name, end);
        // What it schedules waits behind the entries run again: it is played here, as of its end, one by one.
        const std::size_t queued = m_queued.size();
        {
            const time_passing passing(framework(), true);
            const std::optional<millis> was_as_of = std::exchange(m_ticking_as_of, end);
            run_hook(name, [&] { m_timed_handlers.at(name).run_tick_command(end); });
            m_ticking_as_of = was_as_of;
        }
        std::vector<vorn_command> scheduled;
        for (auto each = m_queued.begin() + static_cast<std::ptrdiff_t>(queued); each != m_queued.end(); ++each)
            std::ranges::move(each->commands, std::back_inserter(scheduled));
        m_queued.resize(queued);
        for (vorn_command& command : scheduled) {
            const millis as_of = command.time_to_process.value_or(end);
            play_before_entry(std::move(command), as_of, place, entry);
        }
    }
    if (round == max_plays_before_entry)
        warnlog("[command_processor] more than {} ticks due before a command run again", max_plays_before_entry);
    m_queued.resize(queued_before);
}

bool command_processor::play_before_entry(
    vorn_command command, millis end, journal_place place, std::optional<transaction>& entry)
{
    add_standard_params(command);
    if (!is_allowed_here(command))
        return false;
    // The entry that runs again may be the first run's own tick for that end: its own run is the play.
    if (const kept_changes* entry = find_in(m_kept, place);
        entry && entry->run.tick_of_end == end && is_run_of(entry->run, command))
        return false;
    // What the first run made in its turn, or an earlier run again played here already, is no first run here: the
    // same command as of the same end. Two of them a moment apart are two plays, each with its own send.
    const std::pair<std::string, millis> played{scheduled_as(command), end};
    const bool is_first = !m_played_before_entries.contains(played) && !is_kept_after(place, command, end);
    if (is_first)
        m_played_before_entries.insert(played);
    if (is_first && hooks.command_additional_processing)
        run_hook("additional command processing", [&] { hooks.command_additional_processing(command); });
    const running_again again(game(), !is_first);
    const local_run run{takes_feature_rules(command.m_name, command.m_params), command.m_name, command.m_params, end,
        m_objects_checks.get_generators()};
    local_state state(game());
    state.set_processing_time_ms(end);
    transaction its_own(game());
    vorn_cmd_local_status status{};
    try {
        journal_segment within;
        status = run_local_proc(run, state, within);
    } catch (const std::exception& refusal) {
        if (is_first)
            m_played_before_entries.erase(played);
        trace("refused {} {} as it ran again: {}", command.m_name, command.m_params, refusal.what());
        return false;
    }
    std::vector<callback> confirmations = its_own.commit_holding_confirmations();
    for (const object_id changed : state.modified_object_ids())
        field().mark_changed(changed);
    if (is_first && state.is_field_modified())
        ++m_field_changes;
    if (!is_first)
        return true;
    // It goes to the server as the refusal lands, as it would have gone in its turn had the take-back not made it, and
    // is a command of its own there: what the server says of it takes back its changes alone. What played before it
    // here, as of an end no later than its own, is its to keep, and plays again before it.
    const bool is_sent = status == cmd_local_processed;
    std::optional<journal_place> kept_at;
    if (is_sent) {
        kept_changes own{run, {}, entry->commit()};
        own.run.tick_of_end = end;
        own.first_play = played;
        own.is_made_as_time_passed = true;
        entry.emplace(game());
        kept_at = late_place_before(place);
        m_kept.emplace(*kept_at, std::move(own));
    }
    m_played_late.push_back({std::move(command), std::move(confirmations), state.modified_object_ids(), is_sent,
        state.is_field_modified(), end, kept_at});
    return true;
}

bool command_processor::is_kept_after(journal_place place, const vorn_command& command, millis end) const
{
    for (auto each = m_kept.upper_bound(place); each != m_kept.end(); ++each) {
        // A tick made in its turn for another end is another play.
        if (each->second.run.tick_of_end && *each->second.run.tick_of_end != end)
            continue;
        if (each->second.is_made_as_time_passed && is_run_of(each->second.run, command))
            return true;
    }
    return false;
}

bool command_processor::is_run_of(const local_run& run, const vorn_command& command)
{
    // What the additional-processing hook added to the kept one makes no difference.
    return run.name == command.m_name && std::ranges::all_of(command.m_params.all(), [&](const auto& param) {
        const std::string* kept = run.params.find(param.name);
        return kept && *kept == param.value;
    });
}

void command_processor::play_late()
{
    for (played_late& late : std::exchange(m_played_late, {})) {
        // As it would have been in its turn: as time passes, its commit's confirmations within the rules' door and as
        // of its moment, and what they and the processed hook schedule once it has gone out.
        const time_passing passing(framework(), true);
        const bool was_processing = std::exchange(m_is_processing, true);
        {
            const times_counted_from as_of(game(), late.processing_time);
            const journal_door door(game(), allowed_writer::rules);
            for (const callback& confirm : late.confirmations)
                run_hook("a commit", [&] { call_if_set(confirm); });
        }
        vorn_command& command = late.command;
        if (hooks.on_local_processed)
            run_hook("local processed", [&] { hooks.on_local_processed(command, late.touched); });
        if (late.is_sent) {
            add_additional_params(command);
            const std::int64_t serial = open(command, late.is_field_modified, true);
            if (kept_changes* kept = late.kept_at ? find_in(m_kept, *late.kept_at) : nullptr)
                kept->serial = serial;
            send(to_wire(command, serial));
        }
        m_is_processing = was_processing;
        process_queued();
    }
}

command_processor::journal_place command_processor::late_place_before(journal_place place) const
{
    // Behind those played before the same entry already, in the order they were played.
    const auto next = m_kept.lower_bound(place);
    if (next != m_kept.begin()) {
        const journal_place before = std::prev(next)->first;
        if (before.serial == place.serial && before.outside == place.outside && before.played_before < 0)
            return {place.serial, place.outside, before.played_before + 1};
    }
    return {place.serial, place.outside, std::numeric_limits<int>::min() / 2};
}

millis command_processor::end_of(const timed_handler& handler)
{
    return game().get_update_timestamp() + handler.get_process_end();
}

std::optional<command_processor::change_place> command_processor::newest_kept_change() const
{
    if (m_kept.empty())
        return std::nullopt;
    return std::prev(m_kept.end())->first;
}

bool command_processor::is_refused_change(change_place place) const
{
    if (const kept_changes* kept = find_in(m_kept, place))
        return kept->is_refused_here;
    return m_refused_places.contains(place);
}

std::vector<millis> command_processor::ends_played_as_of(const timed_handler& handler, millis moment)
{
    const millis nearest = end_of(handler);
    std::vector<millis> ends{nearest};
    const millis reached = std::max(moment, nearest);
    if (handler.get_process_ends)
        for (const millis each : handler.get_process_ends())
            if (const millis end = game().get_update_timestamp() + each; end != nearest && end <= reached)
                ends.push_back(end);
    return ends;
}

void command_processor::forget_changes()
{
    m_kept.clear();
    m_refused_places.clear();
    m_played_before_entries.clear();
}

void command_processor::land_outside(std::string_view source, callback write)
{
    const journal_door door(game(), allowed_writer::outside);
    // Within a command's rules the write is theirs, and they keep what it changes.
    if (game().journal().is_open()) {
        write();
        return;
    }
    // What it writes counts from now, the moment it plays again as of: a `process_end` of a plain length starts here.
    if (!framework().game_state().is_parsing())
        rebase_timers();
    const settling settle(game());
    const held_depth writing(m_outside_writes);
    const auto first_run = [&] {
        if (m_watcher)
            m_watcher->on_outside_write(source, false);
        run_hook(source, write);
        if (m_watcher)
            m_watcher->on_outside_write(source, true);
    };
    // Nothing is unanswered, or the game is reading an answer or landing one beneath the commands kept: the write
    // stands as the answer's values do.
    if (m_kept.empty() || m_is_landing || framework().game_state().is_parsing()) {
        first_run();
        return;
    }
    const bool was_processing = std::exchange(m_is_processing, true);
    const std::size_t queued = m_queued.size();
    const std::int64_t delayed = m_delayed_made;
    journal_segment changes;
    {
        transaction outside(game());
        first_run();
        changes = outside.commit();
    }
    // A change from outside is no command: nothing is to answer for it. It plays again as of the moment it came.
    kept_changes kept{{}, std::move(write), std::move(changes), true};
    kept.run.processing_time = game().get_server_time_msec();
    kept.sent_as = m_sends;
    kept.scheduled = scheduled_since(queued, delayed);
    kept.is_made_as_time_passed = framework().is_time_passing();
    const journal_place last = std::prev(m_kept.end())->first;
    const int after = last.serial == m_last_serial ? last.outside : 0;
    m_kept.emplace(journal_place{m_last_serial, after + 1}, std::move(kept));
    m_is_processing = was_processing;
    process_queued();
}

void command_processor::play_outside_again(journal_place place, kept_changes& kept)
{
    rebase_timers();
    const running_again again(game());
    // It sees the commands that had been sent when it came.
    m_running_again = place.serial + 1;
    const held_depth writing(m_outside_writes);
    std::optional<transaction> outside(std::in_place, game());
    tick_due_as_of(kept.run.processing_time, place, outside);
    const times_counted_from as_of(game(), kept.run.processing_time);
    const journal_door door(game(), allowed_writer::outside);
    run_hook("a change from outside, again", kept.outside);
    kept.changes = outside->commit();
    m_running_again = 0;
}

void command_processor::release_delayed()
{
    for (const wire_command& command : take_due(m_uncommitted))
        send(command);
    for (delayed_command& delayed : take_due(m_delayed)) {
        const time_passing as_scheduled(framework(), delayed.is_time_passing);
        // What a timed handler's wait brought is the game's own as of that wait's end: played again there, it is
        // this one.
        if (delayed.ends_at)
            delayed.command.m_tick_of_end = delayed.ends_at;
        // As of the end of its wait, as a command sent then is, however late the turn that releases it.
        delayed.command.time_to_process = delayed.command.time_to_process.value_or(
            std::min(delayed.due_at, game().get_server_time_msec()));
        schedule(std::move(delayed.command));
    }
}

void command_processor::end_what_has_come_due()
{
    tick_due_objects();
    run_timed_handlers();
}

std::string command_processor::handler_play(std::string_view name)
{
    return fmt::format("handler {} in its turn", name);
}

bool command_processor::has_played_in_its_turn(std::string_view name, millis end) const
{
    // The same end, but for the moment before it that a wait due at the update itself tells (`timed_wait`): one a
    // take-back moved by more is another end, which the entries made for the first one may not reach.
    const std::string play = handler_play(name);
    const auto nearest = m_played_before_entries.lower_bound({play, end - run_out});
    return nearest != m_played_before_entries.end() && nearest->first == play && nearest->second <= end + run_out;
}

bool command_processor::is_due(const timed_handler& handler)
{
    const millis process_end = handler.get_process_end ? handler.get_process_end() : 0;
    return process_end != 0 && (process_end <= run_out || game().time_left(process_end) <= 0);
}

std::set<std::string, std::less<>> command_processor::due_timed_handlers() const
{
    std::set<std::string, std::less<>> due;
    for (const auto& [name, handler] : m_timed_handlers)
        run_hook(name, [&, &name = name, &handler = handler] {
            if (is_due(handler))
                due.insert(name);
        });
    return due;
}

std::set<object_id> command_processor::due_objects()
{
    std::set<object_id> due;
    for (const auto& [end, id] : field().due_by(game().get_server_time_msec()))
        due.insert(id);
    return due;
}

void command_processor::tick_due_objects(const std::set<object_id>* due_already)
{
    // Ended timers wait while play is held behind a window of the engine; they are ticked once it is released.
    if (field().timer_locked || !field().has_due_objects())
        return;
    const time_passing passing(framework(), true);
    rebase_timers();
    // Those that a take-back brought back past their ends tick as of them, as they did in their turn.
    std::map<object_id, millis> ends;
    std::map<object_id, millis> due_ends;
    for (const auto& [end, id] : field().due_by(game().get_server_time_msec())) {
        due_ends.emplace(id, end);
        if (due_already && !due_already->contains(id))
            ends.emplace(id, end);
    }
    for (const object_id id : field().take_due_objects()) {
        game_object* object = find_object(id);
        if (!object)
            continue;
        const millis process_end = object->process_end;
        vorn_command tick = vorn_command::native("tick", {{"item_id", id}});
        if (const millis* end = find_in(ends, id))
            tick.time_to_process = *end;
        if (const millis* end = find_in(due_ends, id))
            tick.m_tick_of_end = *end;
        schedule(std::move(tick));
        // A class that refuses the tick, or overlooks the timer, must not get one on every turn from now on.
        if (process_end < 0 && object->process_end == process_end)
            field().touch(*object).process_end = 0;
    }
}

void command_processor::run_timed_handlers(const std::set<std::string, std::less<>>* left_to_the_turn)
{
    const time_passing passing(framework(), true);
    for (const auto& [name, handler] : m_timed_handlers) {
        if (left_to_the_turn && left_to_the_turn->contains(name))
            continue;
        run_hook(name, [&, &name = name, &handler = handler] {
            if (!is_due(handler) || !m_timed_handlers_run.insert(name).second)
                return;
            rebase_timers();
            // One that a take-back made due plays as of its end, as it would have in its turn.
            const millis now = game().get_server_time_msec();
            const millis moment = left_to_the_turn ? std::min(end_of(handler), now) : now;
            const std::optional<millis> was_as_of =
                std::exchange(m_ticking_as_of, moment < now ? std::optional(moment) : std::nullopt);
            // What it does is kept in entries of its own: a take-back that brings its record back to that end plays
            // them again, not the handler. One that made nothing (its commands' rules refused them) has no entry to
            // play again, and a take-back may give it something to do: it plays again like what never played.
            const bool is_keeping = !m_kept.empty();
            const std::vector<millis> ends = is_keeping ? ends_played_as_of(handler, moment) : std::vector<millis>();
            const std::optional<change_place> newest_before = newest_kept_change();
            const std::size_t delayed_before = m_delayed.size();
            if (handler.run_tick_command)
                handler.run_tick_command(moment);
            if (newest_kept_change() != newest_before || m_delayed.size() != delayed_before)
                for (const millis end : ends)
                    m_played_before_entries.emplace(handler_play(name), end);
            m_ticking_as_of = was_as_of;
        });
    }
}

void command_processor::shut_down()
{
    m_link = nullptr;
    m_queued.clear();
    m_delayed.clear();
    m_uncommitted.clear();
    m_unanswered.clear();
    m_answers.clear();
    m_open.clear();
    m_kept.clear();
    m_refused_places.clear();
    m_played_before_entries.clear();
    m_played_late.clear();
}

} // namespace city
