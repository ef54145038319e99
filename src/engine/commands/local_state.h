#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/commands/command.h"
#include "engine/model/drop.h"
#include "engine/model/game.h"
#include "engine/model/record_keeping.h"
#include "support/error.h"

namespace city {

class city_game;
class game_object;
struct object_info;
class object_info_provider;
struct object_info;
class quest_service;
struct vorn_quest;

enum vorn_country_state_update_flags {
    vorn_country_update_flag_field = 1,
    vorn_city_update_flag_country = 2,
    vorn_country_update_flag_process_autoplaces = 4,
};

/// The game while one command changes it. The game sees each change at once; when the command fails, the money, the
/// storage, the room resources and every touched object are put back.
class local_state {
public:
    explicit local_state(city_game& game);

    amount& gold;
    amount& coins;
    amount& exp;
    int& level;

    /// The command's processing time, in seconds: a command that runs again reads the time it first ran at.
    std::int64_t server_time() const;

    game_object* get_game_object_by_id(object_id id);
    /// A new object of the type, with the next free id. A type that is not known raises an error.
    game_object& create_object_on_field(std::string_view type_name, vector2 position);
    /// The same in a room that the command was made for; `is_bought` would charge its price, which no caller does.
    game_object& create_object_on_field(std::string_view type_name, double x, double y, bool is_bought, int room_id);

    /// Both move the room resources that go with the item (its `additional_drop`). Taking more than is stored raises
    /// an error.
    void add_to_barn(std::string_view type_name, amount quantity);
    void remove_items_from_barn(std::string_view type_name, amount quantity);
    bool have_barn_item(std::string_view type_name, amount quantity = 1) const;
    /// Taking more than the gifts of the type hold raises an error.
    void remove_items_from_received_gifts(std::string_view type_name, amount quantity);
    /// Both change the stored count alone; a count below 0 raises an error.
    void set_barn_quantity(std::string_view type_name, amount quantity);
    void append_barn_quantity(std::string_view type_name, amount quantity);
    /// The resource stays between 0 and its maximum.
    void add_resource(std::string_view name, amount quantity);

    /// The server time as of which the command is processed: its `time_to_process`, else now; a command that runs
    /// again after a refusal keeps the one it first ran at. While the rules run, the field's timers count from it
    /// (`times_counted_from`): a `process_end` that they set to a length starts then, and has aged by the time since
    /// once they end, a length of 0 stays "none running", and one that has run out by the last update reads as ended.
    millis get_processing_time_ms() const;
    void set_processing_time_ms(millis time) { m_processing_time = time; }
    /// How much of a time left outside the field, written as of the processing time, has run out by the last update:
    /// nothing for a command processed now, the time since for one processed as of an earlier moment. The field's
    /// own timers need none of it.
    millis time_since_processing() const;
    /// The update from which a record outside the field counts its time left: an undo that puts one back later ages
    /// it by how far the update has moved on since this.
    millis last_update() const { return m_last_update; }

    /// Undone when the command fails.
    void add_sent_game_request(sent_game_request request);

    /// The player's progress in the quest; null for a quest that is not defined.
    const vorn_quest* get_quest(vorn_quest_id id) const;

    void add_modified_object_id(object_id id);
    void update_modify_flag(vorn_country_state_update_flags flag);
    /// Tells the engine which contract the object has just taken in, for what it draws and reports.
    void set_local_proc_contract_input(const game_object& object, object_type_id contract_type_id);

    /// For a feature's own records: runs, last first, if the command fails here, or later when the server refuses it
    /// or one before it (the later commands then run again). It puts back what the record held before the command.
    void on_rollback(callback undo);
    /// For a feature's own members: each is put back as it was before the command when `on_rollback` would run. The
    /// members must outlive the command's keeping, as a component's own do.
    template <class... Member>
    void keep_values(Member&... members)
    {
        on_rollback([&members..., before = std::tuple(members...)] { std::tie(members...) = before; });
    }
    /// Runs once the command's changes hold, each time it runs.
    void on_held(callback confirm);
    /// For a record outside the local state that an answer may bring anew: `take` copies it, `put` puts a copy back.
    /// What it held before the command comes back when the command fails here; when the server refuses it, or one
    /// before it, only while the record is still as the commands left it: what an answer or a state has brought
    /// since is the server's word, and stays. Then `follow` brings what goes with the record into line with what it
    /// holds, once everything else is taken back: a field object that shows the record, say, which the take-back has
    /// put back as the command found it.
    template <class Take, class Put>
    void keep_unless_brought_anew(Take take, Put put, callback follow = {})
    {
        keep_beneath_answers(take, put, nullptr, std::move(follow));
    }
    /// The same for a record into which an answer merges what it brings rather than replacing it: once one has
    /// brought something since, `rebase(before, after, now)` gives what goes back, the record as it was before the
    /// command with what the answers have changed in it since the command left it as `after`; or nothing where an
    /// answer has replaced the record, which then stays as it came. `follow` runs in both cases. A feature declares
    /// such a record once instead (`kept_record.h`), which keeps it the same way.
    template <class Take, class Put, class Rebase>
    void keep_beneath_answers(Take take, Put put, Rebase rebase, callback follow = {})
    {
        using record = decltype(take());
        journal_keeping::keeping<record> how{
            .take = [take] { return std::optional<record>(take()); }, .put = put, .compares = true};
        if constexpr (!std::is_same_v<Rebase, std::nullptr_t>)
            how.rebase = rebase;
        how.follows.follow = std::move(follow);
        journal_keeping::keep(m_game.journal(), std::move(how));
    }

    city_game& get_game() const { return m_game; }
    const std::set<object_id>& modified_object_ids() const { return m_modified_ids; }
    bool is_field_modified() const;
    /// Whether the rules have marked anything changed: an object, the field or the country.
    bool is_modified() const { return m_update_flags != 0 || !m_modified_ids.empty(); }

private:
    void move_barn_items(std::string_view type_name, amount quantity);

    city_game& m_game;
    std::set<object_id> m_modified_ids;
    int m_update_flags = 0;
    std::optional<millis> m_processing_time;
    /// The update timestamp when the command began, from which the records outside the field count.
    millis m_last_update;
};

/// What the player can give, in the state being changed.
class drop_check {
public:
    explicit drop_check(local_state& state) : m_state(state) {}

    /// False when a negative quantity would take more than the player has.
    bool check_item_quantity(std::string_view type_name, amount quantity) const;
    /// What the rolls would give, summed by type name, when every item that they take can be taken now; none
    /// otherwise. An empty list of rolls gives an empty answer.
    std::optional<item_amounts> check_short_requires(const drop_rolls& rolls) const;
    local_state& state() const { return m_state; }

private:
    local_state& m_state;
};

/// Lets a feature own the items of a type, such as competition points.
struct drop_hook {
    std::function<bool(std::string_view type_name)> claims;
    /// Undo through `local_state::on_rollback`. False refuses the drop.
    std::function<bool(std::string_view type_name, amount quantity, local_state& state)> apply;
    /// How many the player holds; without it the items can always be taken.
    std::function<amount(std::string_view type_name)> held;
    /// One unit applied to a building as its material; without it the unit counts for the building alone.
    std::function<void(std::string_view type_name, local_state& state)> apply_as_material;
};

/// The drop machinery. Draws come from a seeded generator.
class objects_checks {
public:
    drop_check get_drop_check(local_state& state) const { return drop_check(state); }

    /// Draws and applies. False, with nothing changed, when something cannot be taken.
    bool apply_drop_rolls(const drop_rolls& rolls, const drop_check& check);
    bool apply_drop_item(std::string_view type_name, amount quantity, const drop_check& check);
    /// What the last successful `apply_drop_rolls` drew.
    const dropped_items& last_drop() const { return m_last_drop; }
    /// The item that the last refused `apply_drop_rolls` or `apply_drop_item` could not take; empty when it was
    /// refused for another reason.
    const std::string& last_short() const { return m_last_short; }
    /// The draw that the next `apply_drop_rolls` of these rolls will make; nothing is given.
    dropped_items preview_drop_rolls(const drop_rolls& rolls) const;
    /// That draw summed by type name: what the rolls are about to give.
    item_amounts preview_drop_rewards(const drop_rolls& rolls) const;
    /// A draw of its own, for rewards that are given later.
    dropped_items roll_drop_rolls(const drop_rolls& rolls, const drop_check& check);
    /// Brings the player's level up to date with the experience.
    void update_level(local_state& state) const;
    /// Puts one unit of the material into the object's upgrade; with the last unit a buildsite becomes its building.
    void apply_material(int room_id, local_state& state, game_object& object, const object_info& material) const;
    /// The materials that a stage needs can differ by room; in this game they do not, so only the object is marked.
    void recalculate_need_materials_by_rooms(int room_id, local_state& state, game_object& object,
        const object_info& old_info, const object_info& new_info) const;

    void add_drop_hook(drop_hook hook);
    /// From `from` to `to`, both included.
    std::int64_t random_integer(std::int64_t from, std::int64_t to);
    void set_seed(std::uint64_t seed);
    /// Where both generators stand, so that a copy of the game can go on drawing what this one draws.
    struct generators {
        std::uint64_t drop = 0;
        std::uint64_t number = 0;
    };
    generators get_generators() const { return {m_drop_seed, m_number_seed}; }
    void set_generators(generators position)
    {
        m_drop_seed = position.drop;
        m_number_seed = position.number;
    }

private:
    friend class drop_check;

    const drop_hook* find_hook(std::string_view type_name) const;
    bool apply_items(const dropped_items& items, const drop_check& check);

    std::vector<drop_hook> m_hooks;
    dropped_items m_last_drop;
    std::string m_last_short;
    // Two generators, so that a random number drawn in between does not spoil a preview.
    std::uint64_t m_drop_seed = 1;
    std::uint64_t m_number_seed = 1;
};

/// The engine's services for local processing.
class delegate_obj_info {
public:
    city_game& get_game() const;
    const object_info_provider& get_object_info_provider() const;
    objects_checks& get_objects_checks() const;
    quest_service& get_quests_processor() const;
};

/// What a window can do about a refusal of its command's rules, beside their words.
enum class refusal_kind {
    other,           ///< Nothing that a window acts on by itself.
    friend_field,    ///< The command does not run on a friend's field.
    money_short,     ///< The coins or gold that it costs are more than the player has: the shop is the way on.
    items_short,     ///< The storage holds fewer of an item than it takes.
    limit_reached,   ///< A maximum has been reached: it waits until that ends.
    not_ready,       ///< An object that it needs stands in none of the states that allow it: it waits for that one.
    awaiting_answer, ///< The same action awaits the server's answer.
};

/// A refusal of a command's rules with its kind; any other `error` refuses as `refusal_kind::other`.
class refusal : public error {
public:
    refusal(refusal_kind kind, const std::string& words) : error(words), m_kind(kind) {}
    refusal_kind kind() const { return m_kind; }

private:
    refusal_kind m_kind;
};

/// `fail` with the kind of the refusal, for a check that a window acts on.
template <class... Args>
[[noreturn]] void fail_as(refusal_kind kind, fmt::format_string<Args...> format, Args&&... args)
{
    throw refusal(kind, fmt::vformat(format, fmt::make_format_args(args...)));
}

/// A command's rules: every check first (`fail` refuses), then the changes. `params` also holds "command" and
/// "room_id".
using local_proc_func =
    std::function<vorn_cmd_local_status(const command_params& params, local_state& state, delegate_obj_info& services)>;

/// The field object that the parameter "item_id" names; null when there is none, or the parameter is no number.
game_object* find_named_object(const command_params& params);

/// How most commands end: marks the object, raises the field flag and answers `cmd_local_processed`.
vorn_cmd_local_status field_changed(local_state& state, const game_object& object);

/// Applies the rolls, or refuses the command with "apply_drop_rolls failed".
void apply_rolls(const drop_rolls& rolls, local_state& state, delegate_obj_info& services);

} // namespace city
