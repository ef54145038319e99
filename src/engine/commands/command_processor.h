#pragma once

#include "engine/commands/command_keys.h"
#include "engine/commands/local_state.h"
#include "engine/model/journal.h"
#include "engine/model/state_node.h"
#include "engine/plugged_interface.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {

/// What goes to the game server.
struct wire_command {
    std::int64_t serial = 0;
    std::string name;
    int room_id = 0;
    command_params params; ///< Without "command" and "room_id".
    std::string server_dir;
    bool has_cmd_id = true;
};

/// The connection to the game server. It answers through `command_processor::on_answer`, on a later turn.
class server_link {
public:
    virtual ~server_link() = default;
    virtual void send(const wire_command& command) = 0;
    /// A command sent and not answered yet has run again on what the answer to one before it has left: the game stands
    /// as that command leaves it, with what the server refused taken back. A link that answers from the game's state
    /// reads it here.
    virtual void ran_again(std::int64_t /*serial*/) {}
};

/// For tools that check what commands do. Every command processed here is told as processed, then, unless it is left
/// out, as refused or accepted. What a refusal's landing plays for the first time behind the refused command (a tick
/// or a timed handler's command that the take-back brings due before a later command) is part of that landing, as
/// the later commands' run again is: its rules run within their journal, where no watcher could leave it out, and
/// it is not told.
class command_watcher {
public:
    virtual ~command_watcher() = default;
    /// Just before a command's rules run, or before it is refused on a friend's field. False leaves the command out:
    /// it is refused at once, as the server would refuse it, without its rules running or anything going out, and on
    /// the next update (or, where the watcher holds it, once its refusal comes in) its error callbacks run as for any
    /// refusal. The watcher hears no more of it.
    virtual bool on_local_processing(std::string_view name) = 0;
    /// After it has been refused, whichever way its rules failed, and their changes have been undone.
    virtual void on_local_refusal(std::string_view name, std::string_view reason) = 0;
    /// After they have passed and the command has gone its way: sent, held back or kept here.
    virtual void on_local_acceptance(std::string_view name) = 0;
    /// As the error callbacks of a refused command begin, the refusal read, and once they and the word of the error
    /// are done.
    virtual void on_refusal_steps(std::int64_t /*serial*/, bool /*is_left_out*/, bool /*are_done*/) {}
    /// Once a command left out is open under that serial: true holds it open, unanswered, until its refusal comes in
    /// by `on_answer` as the server's would; false refuses it at once.
    virtual bool holds_left_out(std::int64_t /*serial*/) { return false; }
    /// As a change from outside a command (`command_processor::land_outside`) first runs, by its source, and once it
    /// is done. Its run again after a refusal, and one within a command's rules, which is theirs, are not told.
    virtual void on_outside_write(std::string_view /*source*/, bool /*is_done*/) {}
};

struct server_answer {
    std::int64_t serial = 0;
    bool is_success = true;
    std::optional<state_node> response;
};

/// What the game's modules answer for the processor.
struct command_hooks {
    local_proc_func local_proc;
    std::function<bool(std::string_view name)> can_exec_on_friend_field;
    /// The wire names that `local_proc` knows.
    std::function<std::vector<std::string>()> command_names;
    /// The keys that a wire name of `local_proc` is declared with; null for one that it does not know.
    std::function<const command_keys*(std::string_view name)> declared_keys;
    std::function<void(vorn_command& command)> command_additional_processing;
    std::function<void(std::span<vorn_command> commands)> multi_command_additional_processing;
    /// Asked of every command that goes out, after its local processing; what it gives joins the command's
    /// parameters, none of which it replaces.
    std::function<command_params(const vorn_command& command)> add_command_additional_param;
    /// After a command's rules have passed, with the objects that they touched; the command is not sent yet.
    std::function<void(const vorn_command& command, const std::set<object_id>& touched)> on_local_processed;
};

/// What a command's rules answer of it now, asked without sending it (`command_processor::dry_run`).
struct rule_verdict {
    bool passes = true;
    /// Of a refusal: what a window can do about it, and the rules' words.
    refusal_kind kind = refusal_kind::other;
    std::string reason;

    explicit operator bool() const { return passes; }
    bool is_refused_as(refusal_kind why) const { return !passes && kind == why; }
};

/// A feature that ages its records holds one that has run out at this, as 0 would mean that nothing is pending. A
/// timed handler whose `process_end` is at or below it is due at once.
constexpr millis run_out = 1;

/// Times that a feature keeps outside the field objects, relative to the last state update.
struct timed_handler {
    /// From the last update to the next due moment; 0 when nothing is pending.
    std::function<millis()> get_process_end;
    /// The update has moved on by `delta`: what counts from it ages, through the journal's door
    /// (`allowed_writer::timers`).
    std::function<void(millis delta)> process_end_update;
    /// The moment has come: `moment` is the server time that it plays as of, its own end where the game plays it
    /// again behind a refusal, now in its turn. At most once a turn. The commands that it schedules without a
    /// `time_to_process` of their own are processed as of that moment.
    std::function<void(millis moment)> run_tick_command;
    /// Of a handler that keeps several records, each with an end of its own: from the last update to each end, as
    /// `get_process_end` tells the nearest. A play as of a moment ends every record whose end has come by then.
    std::function<std::vector<millis>()> get_process_ends;
};

/// A command's road: friend-field refusal, the additional-processing hook, local processing, sending by status, and
/// on a later turn the callbacks. The transcript shows it as "sent NAME ..." or "refused NAME: message".
class command_processor {
public:
    command_processor();

    /// With no delay the command is processed before this returns, unless another command or a state parse is under
    /// way: then it waits for that to finish.
    void schedule(vorn_command command, millis delay = 0);
    /// Commands that go out together.
    void schedule_together(std::vector<vorn_command> commands);

    command_hooks hooks;
    /// The keys are those that the command goes out with.
    void add_native_command(
        std::string_view name, command_keys keys, local_proc_func local_proc, bool can_exec_on_friend_field = false);
    std::vector<std::string> native_command_names() const;
    /// Null for a name that is not the engine's own.
    const command_keys* native_command_keys(std::string_view name) const;
    /// A family of keys that declarations name as `{NAME}=`; one of the same name is replaced.
    void add_key_family(std::string_view name, key_family names)
    {
        m_key_families[std::string(name)] = std::move(names);
    }
    /// Null for a family that nothing added.
    const key_family* find_key_family(std::string_view name) const;
    /// A kind of record that declarations mark as `KEY=VALUE:KIND`; one of the same name is replaced.
    void add_key_kind(std::string_view name, key_kind kind) { m_key_kinds[std::string(name)] = std::move(kind); }
    /// Null for a kind that nothing added.
    const key_kind* find_key_kind(std::string_view name) const;
    /// Refuses a value of the key that names no record of the kind, in the words of a command's refusal; "where" is
    /// the command or the opener that the key goes with. The one check of marked keys, commands' and openers' alike.
    void check_named(std::string_view where, std::string_view key, std::string_view kind, std::string_view value,
        const command_params& params) const;
    /// Where the engine and a feature both have rules for a wire name, the server tells them apart by what the command
    /// names, and so does the game, however the command was built: the feature's rules, keys and friend-field
    /// allowance take a command whose parameters `claims` says are its own, the engine's every other. One of the same
    /// name is replaced.
    using rules_claim = std::function<bool(const command_params& params)>;
    void add_rules_claim(std::string_view name, rules_claim claims)
    {
        m_rules_claims[std::string(name)] = std::move(claims);
    }
    /// Whether a feature's rules process the command rather than the engine's: those of a name that the engine does
    /// not have, or that a feature claims for these parameters. The one choice, made from the wire alone.
    bool takes_feature_rules(std::string_view name, const command_params& params) const;
    /// The declaration that the command's rules go with, chosen as they are.
    const command_keys* declared_keys(std::string_view name, const command_params& params) const;
    /// One of the same name is replaced.
    void add_lua_handler(std::string_view name, timed_handler handler);
    objects_checks& get_objects_checks() { return m_objects_checks; }
    /// A storage page's own list of what it offers for sale now, asked of one item. The storage sale ("sell_barn")
    /// takes only an item that one of these lists.
    using sale_list = std::function<bool(const object_info& item)>;
    void add_storage_sale_list(sale_list lists) { m_sale_lists.push_back(std::move(lists)); }
    bool is_listed_for_sale(const object_info& item) const;

    /// Whether the command would pass here and now: its rules run as `schedule` would run them and are always taken
    /// back. No one hears of it: nothing is sent, written to the logs or told to the watcher, nothing waits for a
    /// commit, no timer is moved, no turn of the game is run and the draws are put back; what the rules schedule is
    /// dropped. The parameters are those that the command goes out with: the additional-processing hook, which counts
    /// the clan's quests, does not run. A window asks it once as it draws what it offers, never on every frame.
    rule_verdict dry_run(const vorn_command& command);

    /// Moves the update timestamp to now and ages the timed handlers and the field's due timers; the field's other
    /// timers catch up when they are next looked at. Local processing starts with it.
    void rebase_timers();

    /// The engine does not start without one (`engine::check_plugs`); a second over a live one is an error.
    void set_server_link(server_link* link) { plug_link(m_link, link, "server_link"); }
    bool has_server_link() const { return m_link != nullptr; }
    void set_watcher(command_watcher* watcher) { m_watcher = watcher; }
    void on_answer(server_answer answer);
    int unanswered_count() const;
    /// Whether a command of that name, whose parameters `matches` accepts, has gone to the server and its answer has
    /// not been handled yet: what a window asks that holds its button back until then.
    bool is_awaiting_answer(
        std::string_view name, const std::function<bool(const command_params&)>& matches = {}) const;
    /// What the game does once the server has confirmed a command of that name, whoever sent it, after the command's
    /// own callbacks: what follows from the rules' changes rather than from the window that sent it.
    using confirmation_follow_up = std::function<void(const command_params&)>;
    void add_confirmation_follow_up(std::string_view name, confirmation_follow_up follow_up)
    {
        m_confirmation_follow_ups[std::string(name)].push_back(std::move(follow_up));
    }
    void add_confirmation_follow_up(std::string_view name, callback follow_up)
    {
        add_confirmation_follow_up(name, [follow_up = std::move(follow_up)](const command_params&) { follow_up(); });
    }
    /// The same, ahead of the command's own callbacks: what they may count on having been set going.
    void add_confirmation_lead(std::string_view name, confirmation_follow_up lead)
    {
        m_confirmation_leads[std::string(name)].push_back(std::move(lead));
    }
    void add_confirmation_lead(std::string_view name, callback lead)
    {
        add_confirmation_lead(name, [lead = std::move(lead)](const command_params&) { lead(); });
    }
    /// Answers that have come and whose callbacks are still to run, on the next update.
    bool has_answers_waiting() const { return !m_answers.empty(); }
    /// Whether the answer to that command has come and the game has yet to land it: it lands in this update or the
    /// next, after the answers to the commands before it and what their callbacks send.
    bool is_answer_waiting(std::int64_t serial) const
    {
        return m_open.contains(serial) && !m_unanswered.contains(serial);
    }
    /// Of a command whose callbacks are still to come: whether the game sent it by itself as time passed (a timer, a
    /// due object, a manager's tick, or the callback of a command so sent), and not for the player's input or what
    /// followed from it. False for any other serial.
    bool is_sent_as_time_passed(std::int64_t serial) const;
    /// How many commands' rules have changed the field so far, sent or kept here, counting the confirmation of a
    /// command whose rules no longer fitted as it ran again: the game reads what the answer brings on a field that
    /// those rules have not prepared.
    std::int64_t field_changes() const { return m_field_changes; }
    /// For a server that wants to hear of each timer that ends. The object's class still has a veto.
    bool sends_ticks = false;

    /// Every turn: answers and callbacks, delayed commands, due objects and timed handlers.
    void update();
    /// Processes the commands that had to wait, unless they still have to.
    void process_queued();
    /// Drops every command without calling back.
    void shut_down();
    /// A full state is the server's word on everything: what the unanswered commands changed is no longer taken back
    /// when one is refused.
    void forget_changes();

    /// The one way in for what changes the game from outside a command: what the clans' chat brings, what an answer
    /// to a request of the game's own brings. `write` runs at once, and while commands are unanswered it is an entry
    /// of their journal, in the order it came: when the server refuses one of them, the entries after it are taken
    /// back, then its own, and they play again in their order, this one too, so that its merge meets the record as
    /// the game would hold it had the command never been sent. What `write` changes it journals as a command's rules
    /// do (the field, the counters, `change_journal::on_rollback` for a feature's own records); played again, it
    /// sends nothing and skips what `on_commit` does. Commands that it schedules run once it is done.
    void land_outside(std::string_view source, callback write);
    /// While a change from outside runs, the first time or again: what it changes is for it to keep, where a
    /// command's rules keep their own.
    bool is_landing_outside() const { return m_outside_writes > 0; }
    /// While a refusal from the server lands: its take-back, the later commands' run again on top, what its end brings
    /// due, and the round of notifications that tells of it. What a window shows follows the game that never sent the
    /// refused command; any other change it shows at its own moments.
    bool is_landing_refusal() const { return m_refusal_landing != 0; }
    /// The serial of the command whose refusal from the server lands now, 0 while none does: a reading that a window
    /// took before that command was sent (`last_serial` was below it then) never showed what the refusal takes back.
    std::int64_t refusal_landing() const { return m_refusal_landing; }
    /// The serial of the last command processed here; a command processed later has a greater one.
    std::int64_t last_serial() const { return m_last_serial; }
    /// Whether a command processed up to `serial` still waits for its answer or for its landing: once none does, no
    /// refusal can take back anything that a reading taken at that serial showed.
    bool is_open_through(std::int64_t serial) const { return !m_open.empty() && m_open.begin()->first <= serial; }
    /// While the changes of a command are kept, as the server may still refuse it or one before it: a write to a
    /// declared record (`kept_record.h`) must then come through the journal's door.
    bool is_keeping_changes() const { return !m_kept.empty(); }
    /// Where a change kept stands in their order: its command's serial, for a change from outside its turn after it,
    /// and for what the game first played before an entry its turn before that entry.
    struct journal_place {
        std::int64_t serial = 0;
        int outside = 0;
        int played_before = 0;

        auto operator<=>(const journal_place&) const = default;
    };
    using change_place = journal_place;
    /// The newest change kept, while any is: what a view that keeps what each change showed marks it with.
    std::optional<change_place> newest_kept_change() const;
    /// Whether the change kept there has been refused, by the server or as it ran again: what it brought is gone for
    /// good, where the changes after it ran again.
    bool is_refused_change(change_place place) const;

private:
    struct native_command {
        command_keys keys;
        local_proc_func local_proc;
        bool can_exec_on_friend_field = false;
    };

    struct batch {
        std::vector<vorn_command> commands;
        bool is_together = false;
        /// As it was when they were scheduled.
        bool is_time_passing = false;
    };

    struct delayed_command {
        vorn_command command;
        bool is_time_passing = false;
        /// The server time its wait ends at: it is processed as of then, whichever turn releases it.
        millis due_at = 0;
        /// Of one that a timed handler scheduled as it played as of an earlier moment: the server time its wait ends
        /// at. One that has ended by a command run again plays before it.
        std::optional<millis> ends_at;
        /// Of one that a command or a change from outside scheduled for later: its count among those, which tells
        /// what a run scheduled from what was waiting before it. 0 of one that a timed handler scheduled.
        std::int64_t made = 0;
    };

    /// Whose field, in which room.
    struct field_place {
        std::string owner_id;
        int room_id = 0;

        bool operator==(const field_place&) const = default;
    };
    static field_place current_field_place();

    /// A command that has been processed here and whose callbacks are still to come.
    struct open_command {
        std::vector<callback> on_complete;
        std::vector<callback> on_error;
        bool is_field_modified = false;
        bool has_cmd_id = false;
        /// Of a command that goes to the server.
        std::string name;
        command_params params;
        /// The field that its local processing changed, on which its answer lands.
        field_place sent_from;
        /// Its callbacks run as it was processed: as time passes or for the player.
        bool is_sent_as_time_passed = false;
        /// By the watcher, refused at once.
        bool is_left_out = false;
        /// Its rules no longer fitted as it ran again after a refusal before it, whatever state has been read since.
        bool is_refused_as_it_ran_again = false;
        /// Where it went out among the commands sent (`m_sends`); 0 until it has.
        std::int64_t sent_as = 0;
    };

    /// What a command needs to run again as it first ran: its rules see the same parameters, processing time and
    /// draws.
    struct local_run {
        /// A feature's rules, rather than the engine's, as they were chosen when it first ran.
        bool takes_feature_rules = false;
        std::string name;
        command_params params;
        millis processing_time = 0;
        objects_checks::generators draws;
        /// Of what the game did by itself as of an end (a tick made in its turn, or what it first played before a
        /// kept entry and sent): that end.
        std::optional<millis> tick_of_end;
    };

    /// The changes of a command that ran here, or of a change from outside that came while one was unanswered, kept
    /// while the server may still refuse one before it. The game is the server's last word with these on top, in order.
    struct kept_changes {
        local_run run;
        /// Of a change from outside: what plays it again.
        callback outside;
        journal_segment changes;
        bool is_answered = false;
        /// A command that no longer fit when it ran again; it stays refused here, whatever else comes.
        bool is_refused_here = false;
        /// The answer of one that the server has confirmed while one before it was still unanswered.
        std::optional<state_node> response;
        /// Of a command: its serial, which one that the game first played before a kept entry gets as it goes out.
        std::int64_t serial = 0;
        /// Of such a command: how the entries run again know it as played (`m_played_before_entries`).
        std::optional<std::pair<std::string, millis>> first_play;
        /// The game made it by itself as time passed (a tick, a timed handler's command), kept here as its open
        /// command is forgotten once its answer has landed. Of a change from outside: it came as time passed.
        bool is_made_as_time_passed = false;
        /// Of a command: where it went out among those sent, 0 until it has (one held back by its commit delay goes
        /// out after commands processed later). Of a change from outside: how many had gone out as it came.
        std::int64_t sent_as = 0;
        /// The commands that its runs have scheduled, each as `scheduled_as`: one that it schedules again as it runs
        /// again has gone already, where one that it schedules for the first time goes out once the answer beneath
        /// has landed.
        std::vector<std::string> scheduled;
    };

    void enqueue(batch commands);
    void process(batch commands);
    bool is_allowed_here(const vorn_command& command) const;
    void process_locally(vorn_command& command);
    /// The command's rules, if it has any.
    const local_proc_func* find_local_proc(const local_run& run) const;
    /// The feature's declaration of the name, or the engine's.
    const command_keys* keys_of_rules(std::string_view name, bool are_features) const;
    /// Refuses a command whose declared key carries a value of another form than its declaration gives, or names
    /// another record than its mark says, before its rules run.
    void check_marked_keys(const local_run& run) const;
    /// Whichever way it fails, it raises an error and leaves the game as it was.
    vorn_cmd_local_status run_local_proc(const local_run& run, local_state& state, journal_segment& changes);
    /// The rules of a dry run, inside its transaction, after those of the commands that wait to run before it.
    rule_verdict try_rules(const std::vector<local_run>& waiting, const local_run& run);
    /// How a command would run here now: its rules and parameters; none for one that is not allowed here or that has
    /// no rules. The watcher is not asked: it hears of a command only as the command runs.
    std::optional<local_run> dry_run_of(const vorn_command& asked);
    std::int64_t open(vorn_command& command, bool is_field_modified, bool is_sent);
    void refuse(vorn_command& command, std::string_view reason);
    /// Whether the watcher leaves it out, refused at once.
    bool is_left_out(vorn_command& command);
    /// Its error callbacks run on the next update; those of one left out, where the watcher holds it, once its refusal
    /// comes in.
    void open_refused(vorn_command& command, bool is_left_out = false);
    void add_additional_params(vorn_command& command) const;
    void send(const wire_command& command);
    static wire_command to_wire(vorn_command& command, std::int64_t serial);

    void finish(const server_answer& answer);
    /// The server has refused a command that changed the game here: those changes go, and every later command's stay.
    void take_back(std::int64_t serial, std::int64_t sent_as, const std::optional<state_node>& response);
    /// Where an entry stands in the journal: the serial of the last command processed before it; for a change from
    /// outside its place among those that came after that command (0 for the command itself); and for what the game
    /// first played before an entry and sent, its place among those played before that entry (below 0; 0 for the
    /// entry itself).
    static journal_place place_of(std::int64_t serial) { return {serial}; }
    /// The place of the command's kept entry, which for one that the game first played before another entry lies
    /// before that entry; `place_of` for a command that has none.
    journal_place kept_place(std::int64_t serial) const;
    /// The answer to a command lands beneath the commands after it that went out after it: the game is its values with
    /// theirs on top. `place` is its kept entry's.
    void land_beneath(std::int64_t serial, std::int64_t sent_as, journal_place place,
        const std::optional<state_node>& response, journal_segment* refused = nullptr);
    /// Whether the kept entry went out after the command of that serial, sent as `sent_as`, or has yet to: the answer
    /// to that command holds nothing of it. What went out before it, the answer's values hold already.
    static bool is_sent_after(journal_place at, const kept_changes& each, std::int64_t serial, std::int64_t sent_as);
    /// The first entry kept before `place` that went out after the command sent as `sent_as`, or is held back by its
    /// commit delay still: that command's answer holds nothing of it, and lands beneath it too.
    std::optional<journal_place> first_out_after_beneath(journal_place place, std::int64_t sent_as) const;
    bool goes_out_after(const kept_changes& kept, std::int64_t sent_as) const;
    /// What the kept entry schedules as it runs again, and has not scheduled before, goes to `anew`.
    void run_again(journal_place place, kept_changes& kept, std::deque<batch>& anew);
    /// The commands scheduled since the queue held `from` of them and `delayed_from` had been scheduled for later,
    /// each as `scheduled_as`.
    std::vector<std::string> scheduled_since(std::size_t from, std::int64_t delayed_from) const;
    static std::string scheduled_as(const vorn_command& command);
    void play_outside_again(journal_place place, kept_changes& kept);
    /// A command that no longer fits is refused here, and stays so.
    void run_rules_again(journal_place place, kept_changes& kept);
    /// What the game did by itself before a kept entry's moment, played again within its journal, each as of its own
    /// end and in the order of their ends: the field's objects whose timers had ended by then get their tick, and the
    /// timed handlers whose end had come run, their commands' rules with them. Where the first run made none of it,
    /// what only a first run does (the sends, what waits for a commit) is left for the landing (`play_late`).
    /// `entry` is the open transaction of the entry's changes.
    void tick_due_as_of(millis moment, journal_place place, std::optional<transaction>& entry);
    /// One tick or one command of a timed handler played before a kept entry, as of its end, in a transaction of its
    /// own within the entry's; false for one that its rules refuse, which leaves nothing. One played for the first
    /// time that goes to the server is a command of its own: what the entry's transaction holds so far becomes its
    /// kept changes, just before the entry, and the entry's transaction begins anew behind it.
    bool play_before_entry(vorn_command command, millis end, journal_place place, std::optional<transaction>& entry);
    /// Where what is first played before the entry at that place and sent keeps its changes: behind what was played
    /// before that entry already.
    journal_place late_place_before(journal_place place) const;
    /// Whether a kept entry after that place is the first run's own of that command, as of that end: the game made it
    /// in its turn. A tick kept for that end counts at the place itself too.
    bool is_kept_after(journal_place place, const vorn_command& command, millis end) const;
    /// Whether the kept run is of that command, with its parameters.
    static bool is_run_of(const local_run& run, const vorn_command& command);
    /// Sends, in order, what the entries run again played for the first time and would have sent, and runs what
    /// their commits left: the first run's share of it, once the refusal has landed.
    void play_late();
    /// The server time at which the handler's moment comes, counted from the last update.
    static millis end_of(const timed_handler& handler);
    /// The ends that its play as of that moment reaches: the nearest, and those of its other records come by then.
    static std::vector<millis> ends_played_as_of(const timed_handler& handler, millis moment);
    void keep_answered(const server_answer& answer);
    void release_delayed();
    /// The field's objects whose timers have ended get their tick, and the timed handlers whose moment has come run.
    void end_what_has_come_due();
    /// The field's objects whose timers have ended by now.
    std::set<object_id> due_objects();
    /// Those whose timers have ended get their tick: as of now, but for a refusal's landing, which ticks those that
    /// were not due before its take-back (`due_already`) as of their ends, as they would have been in their turn.
    void tick_due_objects(const std::set<object_id>* due_already = nullptr);
    /// Those whose moment has come, but for those left to the turn, each at most once a turn.
    void run_timed_handlers(const std::set<std::string, std::less<>>* left_to_the_turn = nullptr);
    static bool is_due(const timed_handler& handler);
    /// Whether the handler ran in its turn, while entries were kept, for an end that close to this one.
    bool has_played_in_its_turn(std::string_view name, millis end) const;
    static std::string handler_play(std::string_view name);
    std::set<std::string, std::less<>> due_timed_handlers() const;

    name_map<native_command> m_native_commands;
    name_map<key_family> m_key_families;
    name_map<key_kind> m_key_kinds;
    name_map<rules_claim> m_rules_claims;
    name_map<std::vector<confirmation_follow_up>> m_confirmation_follow_ups;
    name_map<std::vector<confirmation_follow_up>> m_confirmation_leads;
    name_map<timed_handler> m_timed_handlers;
    /// Those whose moment has come this turn: a refusal's landing and the turn's end both look for them.
    std::set<std::string, std::less<>> m_timed_handlers_run;
    /// While a timed handler plays as of its end: the moment that the commands it schedules are processed as of.
    std::optional<millis> m_ticking_as_of;
    /// What the entries run again have played before them for the first time, by command and its exact end: played
    /// again, it is no first run any more. Forgotten with the kept entries.
    std::set<std::pair<std::string, millis>> m_played_before_entries;
    /// What such a first play left for the landing: the confirmations of its commit, what the processed hook hears,
    /// and the send.
    struct played_late {
        vorn_command command;
        std::vector<callback> confirmations;
        std::set<object_id> touched;
        bool is_sent = false;
        bool is_field_modified = false;
        /// The moment it played as of.
        millis processing_time = 0;
        /// Of one that is sent: its kept entry, which takes its serial as it goes out.
        std::optional<journal_place> kept_at;
    };
    std::vector<played_late> m_played_late;
    objects_checks m_objects_checks;
    std::vector<sale_list> m_sale_lists;
    server_link* m_link = nullptr;
    command_watcher* m_watcher = nullptr;

    std::deque<batch> m_queued;
    bool m_is_processing = false;
    /// By the tick at which they are processed, or sent.
    std::multimap<millis, delayed_command> m_delayed;
    /// How many commands have been scheduled for later outside a timed handler's play (`delayed_command::made`).
    std::int64_t m_delayed_made = 0;
    std::multimap<millis, wire_command> m_uncommitted;

    std::int64_t m_last_serial = 0;
    /// How many commands have gone out: the order the server hears them in.
    std::int64_t m_sends = 0;
    std::int64_t m_field_changes = 0;
    std::map<std::int64_t, open_command> m_open;
    std::map<journal_place, kept_changes> m_kept;
    /// Of the changes kept since the last full state, those that a refusal took back.
    std::set<journal_place> m_refused_places;
    /// The command that runs again, if one does.
    std::int64_t m_running_again = 0;
    /// While answers land beneath the commands kept.
    bool m_is_landing = false;
    int m_outside_writes = 0;
    std::int64_t m_refusal_landing = 0;
    struct landing_refusal {
        landing_refusal(std::int64_t& landing, std::int64_t serial) :
            m_landing(landing), m_before(std::exchange(landing, serial))
        {
        }
        ~landing_refusal() { m_landing = m_before; }
        landing_refusal(const landing_refusal&) = delete;
        landing_refusal& operator=(const landing_refusal&) = delete;
        std::int64_t& m_landing;
        std::int64_t m_before;
    };
    struct held_depth {
        explicit held_depth(int& depth) : m_depth(depth) { ++m_depth; }
        ~held_depth() { --m_depth; }
        int& m_depth;
    };
    std::set<std::int64_t> m_unanswered;
    /// By serial, so that the callbacks of one turn come in the order in which their commands were processed.
    std::map<std::int64_t, server_answer> m_answers;
};

} // namespace city
