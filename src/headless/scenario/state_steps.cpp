#include "engine/city_data.h"
#include "engine/commands/command_processor.h"
#include "engine/model/bounds.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "engine/model/journal.h"
#include "engine/model/object_factory.h"
#include "engine/model/rooms.h"
#include "engine/quests/quests_processor.h"
#include "engine/quests/tutorial.h"
#include "headless/game_driver.h"
#include "headless/scenario/steps.h"
#include "headless/scenario/subjects.h"

namespace city::headless {
namespace {

state_service& state()
{
    return framework().game_state();
}

state_node from_server(const scenario_player& player, state_node node)
{
    return player.driver().server().transmit(std::move(node));
}

/// What a step writes on the field that the player stands on, the server has not sent.
void write_field(const scenario_player& player)
{
    player.driver().server().field_written_by_step();
}

/// A name that the game did not look for where it stands as it read the state, that the state just read has not kept
/// there and that the server has not sent there, is a slip (`zqzq_flag`, `contry`, `objects` for `object`): it
/// changes nothing, and an expectation on it would find it "seen".
std::vector<std::string> unknown_names(const scenario_player& player, const state_node& written, const state_node& kept,
    const name_lookups& read, const std::string& root = "state")
{
    std::vector<std::string> found;
    for (const written_name& each : names_unread(written, read, kept, root))
        if (!player.is_state_name_known_in(each.holder, each.name))
            found.push_back(
                fmt::format("{}: nothing in the game reads it: {}", each.path, unknown_attribute(each.name)));
    return found;
}

/// The same for what a step has written on an object, which the object's saved node keeps, and the game has taken in
/// as `read` shows.
void require_read(const scenario_player& player, const state_node& written, const name_lookups& read,
    const std::optional<state_node>& kept, const std::string& root)
{
    if (!player.checks_state_names())
        return;
    if (const auto unknown = unknown_names(player, written, kept.value_or(state_node()), read, root); !unknown.empty())
        fail("{}", join(unknown, "\n  "));
}

/// `[ATTRIBUTE=VALUE...] [JSON]`. The attributes, those of the JSON too, for `require_stored`.
command_params read_attributes(step_arguments& arguments, state_node& node)
{
    command_params attributes = arguments.params();
    for (const auto& [name, value] : attributes.all())
        node.set_attribute(name, value);
    if (!arguments.at_json())
        return attributes;
    const json_value json = arguments.json();
    node.merge(json.view());
    for (const auto& [name, value] : json.view().members())
        if (value && !value.is_object() && !value.is_array())
            attributes.add(name, value.is_text() ? value.text() : value.dump());
    return attributes;
}

/// A count, read as a state's is: one beyond the largest quantity is the largest.
amount quantity(step_arguments& arguments)
{
    return bounded(arguments.count());
}

void set_resource(step_arguments& arguments)
{
    const std::string name = require_type_name(arguments.word("the resource"), true);
    game().set_resource(name, quantity(arguments));
    if (!arguments.empty())
        game().set_resource_maximum(name, quantity(arguments));
}

/// Money is no item of the storage, though drops name it as they name types.
std::string require_storage_item(std::string_view name)
{
    if (name == "coins" || name == "gold" || name == "exp")
        fail("{} is money, not an item of the storage: set {} N", name, name);
    return require_type_name(name);
}

int room_named(step_arguments& arguments)
{
    const int room = arguments.small_count();
    if (!get_room_info(room))
        fail("the configuration \"rooms\" has no room {}", room);
    return room;
}

/// The data names it, or something asks for it before the scenario ends: else it opens nothing.
void set_unlocker(scenario_player& player, step_arguments& arguments)
{
    const std::string name = arguments.word("the unlocker");
    const bool unlocked = arguments.flag();
    if (!framework().data().mentions(name))
        player.check_at_end([name] {
            return game().is_unlocker_asked(name)
                ? ""
                : fmt::format("nothing in the game asks for the unlocker {}, and the city data names none such", name);
        });
    game().set_unlocker(name, unlocked);
}

void set_object(scenario_player& player, step_arguments& arguments)
{
    game_object& changed = require_named_object(arguments.word("the object"));
    const object_id id = changed.id();
    const std::string changed_type_name = changed.info().type_name;
    state_node object("object");
    object.set_attribute("id", id);
    const command_params attributes = read_attributes(arguments, object);
    const state_node written = object;
    state_node response("response");
    response.child("country").child("field").append(std::move(object));
    const state_node before = state().save();
    const std::vector<std::string> stored_before = stored_attributes(changed);
    write_field(player);
    const fake_server& server = player.driver().server();
    const state_node sent = server.transmit_unnoted(std::move(response));
    const name_lookups read;
    state().apply_response(sent);
    try {
        game_object* now = find_object(id);
        if (now)
            require_stored(*now, attributes, stored_before);
        require_read(player, written, read, now ? std::optional(saved_object_node(*now)) : std::nullopt,
            changed_type_name);
        server.note_names_kept(sent);
    } catch (const error&) {
        state().load(before);
        throw;
    }
}

void set(scenario_player& player, step_arguments& arguments)
{
    city_game& city = game();
    const std::string what = arguments.word("what to set");
    const auto name = [&] { return arguments.word("the name"); };
    // clang-format off
    if (what == "coins") city.coins = quantity(arguments);
    else if (what == "gold") city.gold = quantity(arguments);
    else if (what == "exp") city.exp = quantity(arguments);
    else if (what == "level") city.level = arguments.small_count();
    else if (what == "room") city.room_id = room_named(arguments);
    else if (what == "owner") city.owner_id = arguments.accept("me") ? city.user_id : name();
    else if (what == "barn") { const auto type_name = require_storage_item(name()); city.set_barn_quantity(type_name, quantity(arguments)); }
    else if (what == "unlocker") set_unlocker(player, arguments);
    else if (what == "resource") set_resource(arguments);
    else if (what == "object") set_object(player, arguments);
    else fail("{} cannot be set", what);
    // clang-format on
    state().mark_changed(false);
}

void give(scenario_player&, step_arguments& arguments)
{
    const std::string type_name = require_type_name(arguments.word("the type name"), true);
    objects_checks& checks = framework().cmd_processor().get_objects_checks();
    local_state changed(game());
    const std::int64_t quantity = arguments.integer();
    if (quantity == 0)
        fail("a drop of 0 changes nothing");
    if (!checks.apply_drop_item(type_name, quantity, checks.get_drop_check(changed)))
        fail("the drop is refused");
    state().mark_changed(false);
}

void place(scenario_player& player, step_arguments& arguments)
{
    const std::string type_name = arguments.word("the type name");
    const object_info* info = find_info(type_name);
    if (!info)
        fail("there is no object type {}", type_name);
    state_node node;
    const command_params attributes = read_attributes(arguments, node);
    const std::optional<object_id> id = to_integer(node.get_attribute("id"));
    if (id && find_object(*id))
        fail("the id {} is taken", *id);

    // The object's times count from now.
    framework().cmd_processor().rebase_timers();
    write_field(player);
    const fake_server& server = player.driver().server();
    const state_node sent = server.transmit_unnoted(node);
    const name_lookups read;
    game_object& placed = field().create_object(*info, sent, id);
    try {
        require_stored(placed, attributes);
        require_read(player, sent, read, saved_object_node(placed), type_name);
        server.note_names_kept(sent);
    } catch (const error&) {
        field().remove_object(placed.id());
        throw;
    }
    trace("placed {} id={}", type_name, placed.id());
    state().mark_changed(true);
}

void remove(scenario_player& player, step_arguments& arguments)
{
    const object_id id = require_named_object(arguments.word("the object")).id();
    write_field(player);
    field().remove_object(id);
    state().mark_changed(true);
}

/// A node, or a list of nodes of one name, is written as an object or an array; an attribute as a value.
std::string_view kind_of(json_view value)
{
    return value.is_object() || value.is_array() ? "a node" : "an attribute";
}

/// Objects merge, null removes, and anything else replaces what is of its own kind.
json_value patched(json_view original, json_view patch, const std::string& path)
{
    // A node's text may be written as the JSON that it holds.
    if (original && patch && kind_of(original) != kind_of(patch) && !path.ends_with("/$text"))
        fail("{} is {}, and the JSON makes it {}", path, kind_of(original), kind_of(patch));
    if (!patch.is_object() || !original.is_object())
        return patch;
    json_value result(original);
    for (const auto& [key, value] : patch.members()) {
        // "$name" is another way to write the attribute "name".
        if (key.starts_with('$') && original[key.substr(1)].is_text() && key != "$text")
            result.erase(key.substr(1));
        if (value)
            result.set(
                key, patched(original[key], value, path.empty() ? std::string(key) : path + "/" + std::string(key)));
        else
            result.erase(key);
    }
    return result;
}

/// Money and the storage's counts are never below 0, as no command leaves them so; the game reads some of them as 0.
std::vector<std::string> below_zero(json_view patch)
{
    std::vector<std::string> found;
    const auto look_at = [&](json_view value, const std::string& path) {
        const std::string given = value.is_text() ? value.text() : value.is_number() ? value.dump() : "";
        if (const auto number = to_number(given); number && *number < 0)
            found.push_back(fmt::format("{}: {} is below 0", path, given));
    };
    const auto look_in = [&](json_view node, std::string_view path) {
        if (node.is_object())
            for (const auto& [name, value] : node.members())
                if (is_count_in_state(path, name))
                    look_at(value, fmt::format("state/{}/{}", path, name));
    };
    look_in(patch["country"], "country");
    look_in(patch["country"]["barn"], "country/barn");
    look_in(patch["country"]["resources"], "country/resources");
    return found;
}

/// As the city data's own state is checked: a value that the game reads as another number fails, and a name that
/// nothing has; either changes nothing.
void patch_state(scenario_player& player, step_arguments& arguments)
{
    const json_value patch = arguments.json();
    // The state loads beside as little else as can be: the state before is kept as its text, one block, so that
    // the records that the load makes are not scattered among a copy's many small ones once the copy goes.
    std::string before;
    state_node wanted;
    {
        const json_value original = state().save().to_json();
        before = original.dump();
        wanted = state_node::from_json("state", patched(original.view(), patch.view(), "").view());
    }
    // Only where the names are checked: a whole city's patch would leave its copy beside the state that loads.
    const std::optional<state_node> written =
        player.checks_state_names() ? std::optional(state_node::from_json("state", patch.view())) : std::nullopt;
    // What it turns away names nothing that the game has.
    const fake_server& server = player.driver().server();
    const name_lookups read;
    state().load(server.transmit_unnoted(std::move(wanted)));
    const state_node kept = state().save();
    const state_node kept_by_game = state_saved_by_game();
    std::vector<std::string> unread = city_data::unconverted(patch.view(), kept.to_json().view(), "state");
    std::ranges::move(below_zero(patch.view()), std::back_inserter(unread));
    if (written)
        std::ranges::move(unknown_names(player, *written, kept_by_game, read), std::back_inserter(unread));
    if (!unread.empty()) {
        state().load(state_node::parse("state", before).value());
        fail("{}", join(unread, "\n  "));
    }
    server.note_names_kept(kept);
}

/// Read as an answer, which names what changed; a name in it that nothing reads fails, as in `state`.
void apply_response(scenario_player& player, step_arguments& arguments)
{
    state_node response = response_from(arguments.json().view());
    if (response.find_in_country("field"))
        write_field(player);
    const fake_server& server = player.driver().server();
    const std::optional<state_node> written = player.checks_state_names() ? std::optional(response) : std::nullopt;
    const state_node sent = server.transmit_unnoted(std::move(response));
    const name_lookups read;
    state().apply_response(sent);
    if (written)
        if (const auto unknown = unknown_names(player, *written, state_saved_by_game(), read); !unknown.empty())
            fail("{}", join(unknown, "\n  "));
    server.note_names_kept(sent);
}

void reload(scenario_player& player, step_arguments&)
{
    state().load(from_server(player, state().save()));
}

void set_checkpoint(scenario_player& player, step_arguments&)
{
    player.checkpoint = state().save();
}

void rewind(scenario_player& player, step_arguments&)
{
    if (!player.checkpoint)
        fail("there is no checkpoint");
    state().load(from_server(player, *player.checkpoint));
}

void start_quest(scenario_player&, step_arguments& arguments)
{
    const vorn_quest_id id = arguments.integer();
    if (!quests_processor().get_quest_by(id))
        fail("there is no such quest");
    quests_processor().start_quest(id);
}

void start_tutorial(scenario_player&, step_arguments& arguments)
{
    const vorn_quest_id id = arguments.integer();
    if (!tutorial().get_quest_by(id))
        fail("there is no such tutorial step");
    tutorial().start_tutorial_quest(id, true, true);
}

/// An event's count, 1 unless it is given; 0 would count nothing.
amount event_count(step_arguments& arguments)
{
    const amount count = arguments.empty() ? 1 : arguments.count();
    if (count == 0)
        fail("an event of count 0 counts nothing");
    return count;
}

void fire_quest_event(scenario_player&, step_arguments& arguments)
{
    const std::string event = arguments.word("the event");
    quests_processor().fire_event(event, event_count(arguments));
}

void fire_tutorial_event(scenario_player&, step_arguments& arguments)
{
    const std::string event = arguments.word("the event");
    if (!tutorial().awaits_event(event))
        fail("no step of the tutorial waits for {}", event);
    tutorial().fire_event(event, event_count(arguments));
}

/// A step that writes the game as its author says: through the journal's door, whatever is unanswered.
template <void (*act)(scenario_player&, step_arguments&)>
void through_door(scenario_player& player, step_arguments& arguments)
{
    const journal_door door(game(), allowed_writer::scenario);
    act(player, arguments);
}

constexpr step steps[] = {
    {"set", step_kind::acts, through_door<set>},
    {"give", step_kind::acts, through_door<give>},
    {"place", step_kind::acts, through_door<place>},
    {"remove", step_kind::acts, through_door<remove>},
    {"state", step_kind::acts, through_door<patch_state>},
    {"response", step_kind::acts, apply_response},
    {"reload", step_kind::acts, reload},
    {"checkpoint", step_kind::acts, set_checkpoint},
    {"rewind", step_kind::acts, rewind},
    {"start-quest", step_kind::acts, start_quest},
    {"start-tutorial", step_kind::acts, start_tutorial},
    {"quest-event", step_kind::acts, fire_quest_event},
    {"tutorial-event", step_kind::acts, fire_tutorial_event},
};

} // namespace

std::span<const step> state_steps()
{
    return steps;
}

} // namespace city::headless
