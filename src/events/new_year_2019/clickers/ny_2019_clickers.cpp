// The clickers' state, their node in the game state, and the timed generation with its cooldown.

#include "events/new_year_2019/clickers/ny_2019_clickers.h"

#include "engine/commands/command_processor.h"
#include "engine/commands/local_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/rooms_api.h"
#include "engine/model/state_node.h"
#include "engine/new_year_2019/new_year_2019.h"
#include "engine/platform/versions.h"
#include "engine/quests/tutorial.h"
#include "events/new_year_2019/clickers/clicker_commands.h"
#include "events/new_year_2019/new_year_2019_manager.h"
#include "events/new_year_2019/new_year_2019_utils.h"
#include "support/text.h"

namespace city::new_year {
namespace {

// Keeps the clickers of the player's own room by zone and point, and places new ones when a wait
// runs out. State flows in through parse_game_state: read_node either queues the tutorial clicker
// or rebuilds the held clickers from the node, then sets the cooldown and the wait. When that wait
// falls due, run_tick_command generates a candidate, puts it into the local state and schedules
// the matching command, or gives up the wait and schedules a fake command. on_timer plays the
// callbacks that were put off. These paths share m_config, which belongs to one room and has to be
// set before the node is read or a clicker generated.
constexpr prefixed_verbose log_general{"general", "[new_year_2019] [ny_2019_clickers] "};

constexpr prefixed_error log_error{"[new_year_2019] [ny_2019_clickers] "};

// Both ends are included, so callers picking from a list draw from 1 to its size and subtract 1.
// The generator belongs to the command processor and is seeded in the manager's constructor.
std::int64_t draw(std::int64_t from, std::int64_t to)
{
    return framework().cmd_processor().get_objects_checks().random_integer(from, to);
}

// May be null, so callers test it before asking for a quest.
new_year_2019_manager* manager()
{
    return new_year_2019_utils::get_new_year_2019_manager();
}

} // namespace

// Point (3, 4) gives "3_4", the key of a clicker within its zone. Lookup, insertion and removal
// all build the key here, so a change of format has to keep them in step.
std::string generate_coord_index(std::int64_t x, std::int64_t y)
{
    return fmt::format("{}_{}", x, y);
}

// Adds the zone in front, since two zones may hold a clicker at the same point: zone "a" with (3,
// 4) gives "a_3_4". server_clickers and the comparison in sync_state use this form.
std::string generate_coord_3index(std::string_view zone, std::int64_t x, std::int64_t y)
{
    return fmt::format("{}_{}_{}", zone, x, y);
}

// Reverses generate_coord_index when the delimiter is '_': "3_4" gives {3, 4}. Empty parts are
// kept by the split, so "3_", "_4" and "3_4_5" are refused instead of being read as some other
// point.
std::optional<clicker_point> parse_point(std::string_view key, char delimiter)
{
    const std::vector<std::string> parts = split_keeping_empty(key, delimiter);
    if (parts.size() != 2 || parts[0].empty() || parts[1].empty())
        return std::nullopt;
    const auto x = to_integer(parts[0]);
    const auto y = to_integer(parts[1]);
    if (!x || !y)
        return std::nullopt;
    return clicker_point{*x, *y};
}

// Draws a type by weight through running sums. Weights 2, 0 and 3 leave the sums 2 and 5: a draw
// of 1 or 2 takes the first type, 3 to 5 the third, and the one with weight 0 can't come up.
std::optional<std::string> get_random_complexity_type(const clicker_types& types)
{
    // The pointers refer to the keys of types, which outlives this list, so no names are copied.
    std::vector<std::pair<std::int64_t, const std::string*>> sums;
    std::int64_t total = 0;
    for (const auto& [name, type] : types)
        if (type.probability > 0)
            sums.emplace_back(total += type.probability, &name);
    if (total == 0) {
        log_error("[get_random_complexity_type] the weights add up to 0");
        return std::nullopt;
    }
    const std::int64_t drawn = draw(1, total);
    for (const auto& [sum, name] : sums)
        if (sum >= drawn)
            return *name;
    return std::nullopt;
}

// Walks the list once and swaps each position with a drawn one, which may be the same. A list of n
// slots uses n draws; an empty list uses none and comes back empty.
std::vector<std::string> get_permutation_of_reward_slots(std::vector<std::string> list)
{
    const auto count = std::ssize(list);
    for (std::int64_t index = 0; index < count; ++index)
        std::swap(list[static_cast<std::size_t>(index)], list[static_cast<std::size_t>(draw(1, count) - 1)]);
    return list;
}

ny_2019_clickers_manager::ny_2019_clickers_manager()
{
    framework().cmd_processor().get_objects_checks().set_seed(
        static_cast<std::uint64_t>(game().get_server_time_msec()));
}

// Queries.

bool ny_2019_clickers_manager::is_user_in_own_location() const
{
    return game().is_own_field();
}

// The config's load flag is tested first, so the room is looked up only in a config that has
// loaded. A false result makes parse_game_state drop the clickers and the timed methods stand
// still.
bool ny_2019_clickers_manager::is_own_clicker_room() const
{
    const ny_2019_clickers_config& config = clickers_config_module();
    return config.successfull_load && config.check_is_room_accessible(game().room_id) && is_user_in_own_location();
}

// Null means that the zone isn't held or the point is free. The pointer leads into the held map,
// so don't keep it across a change to that zone.
const ny_clicker_entry* ny_2019_clickers_manager::get_clicker_exists_in_zone(
    std::string_view zone_name, std::int64_t x, std::int64_t y) const
{
    const zone_clickers* zone = clickers_by_zone.find(zone_name);
    if (!zone)
        return nullptr;
    const auto found = zone->find(generate_coord_index(x, y));
    return found == zone->end() ? nullptr : &found->second;
}

const ny_clicker_entry* ny_2019_clickers_manager::get_clicker_exists_in_zone(
    std::string_view zone_name, std::string_view x, std::string_view y) const
{
    // A command names the point in whole numbers; a fraction names no clicker.
    const auto column = to_exact_integer(x);
    const auto row = to_exact_integer(y);
    return column && row ? get_clicker_exists_in_zone(zone_name, *column, *row) : nullptr;
}

// The clicker has to be held already: at() throws for a point that isn't there. sync_state appends
// a missing clicker before it comes here.
ny_clicker_entry& ny_2019_clickers_manager::write_clicker(const ny_clicker_entry& held)
{
    return clickers_by_zone.write(held.zone_name).at(generate_coord_index(held.point.x, held.point.y));
}

int ny_2019_clickers_manager::clickers_count() const
{
    int count = 0;
    for (const auto& [zone_name, clickers] : clickers_by_zone)
        count += static_cast<int>(clickers.size());
    return count;
}

// An unknown zone or a missing config gives 0, so such a zone never counts as having room.
int ny_2019_clickers_manager::get_max_clickers_in_zone(std::string_view zone_name) const
{
    if (!m_config)
        return 0;
    const auto zone = m_config->zones.find(zone_name);
    return zone == m_config->zones.end() ? 0 : zone->second.max_count;
}

// The limit for the room comes before the limits of the zones: with a room limit of 5 and 5
// clickers held, a zone with free places doesn't help. Unlocked zones without clickers count too,
// because expand_by_empty_zones_with_unlock enters them with size 0.
bool ny_2019_clickers_manager::check_place_for_new_clicker() const
{
    if (!m_config || clickers_count() >= m_config->max_clickers_count)
        return false;
    if (clickers_by_zone.empty())
        return true;
    return std::ranges::any_of(clickers_by_zone,
        [this](const auto& zone) { return std::ssize(zone.second) < get_max_clickers_in_zone(zone.first); });
}

bool ny_2019_clickers_manager::is_tutorial_type(std::string_view type) const
{
    return m_config && type == m_config->tutorial_typename;
}

// The type alone isn't enough: the clicker must also stand on a point that the config lists for
// that type in its zone.
bool ny_2019_clickers_manager::is_clicker_tutorial(const ny_clicker_entry& entry) const
{
    if (!is_tutorial_type(entry.type))
        return false;
    // m_config can be used without a test here, since is_tutorial_type is false when it is null.
    const auto zone = m_config->zones.find(entry.zone_name);
    if (zone == m_config->zones.end())
        return false;
    const auto points = zone->second.points.find(entry.type);
    return points != zone->second.points.end() &&
        std::ranges::find(points->second, entry.point) != points->second.end();
}

const ny_clicker_entry* ny_2019_clickers_manager::one_of_clickers_is_tutorial() const
{
    for (const auto& [zone, clickers] : clickers_by_zone)
        for (const auto& [key, entry] : clickers)
            if (is_clicker_tutorial(entry))
                return &entry;
    return nullptr;
}

// Zones and their unlockers share one name, which is why is_zone_unlocked can pass a zone name
// straight to get_unlocker.
bool ny_2019_clickers_manager::this_unlock_is_zone(std::string_view name) const
{
    return m_config && m_config->zones.contains(name);
}

bool ny_2019_clickers_manager::is_zone_unlocked(std::string_view zone_name) const
{
    return game().get_unlocker(zone_name);
}

// A missing manager or quest counts as not completed, so read_node won't queue the tutorial
// clicker then.
bool ny_2019_clickers_manager::is_quest_before_tutorial_completed() const
{
    const new_year_2019_manager* owner = manager();
    const tutorial_quest* quest = owner ? tutorial().get_quest_by(owner->get_start_tutorial_clicker_quest()) : nullptr;
    return quest && quest->completed;
}

// Worked out on the first call and kept from then on; reset_data doesn't clear it, so a later
// change of the feature or the component's flag has no effect on this manager. Without the
// component, only the feature decides.
bool ny_2019_clickers_manager::check_generating_available()
{
    if (!generating_available) {
        const new_year_2019* component = framework().find_component<new_year_2019>();
        generating_available = !framework().version_provider().custom_feature_enabled("skip_clickers_generating") &&
            !(component && component->is_skip_clickers_generating);
    }
    return *generating_available;
}

// Gives a map with just this type, ready to pass to generate_new_clicker_complexity_based. An
// unknown type gives nullopt, which that method takes as no filter at all, so check the result if
// the type matters.
std::optional<clicker_types> ny_2019_clickers_manager::get_filter_for_type(std::string_view type) const
{
    if (!m_config)
        return std::nullopt;
    const auto found = m_config->complexity_types.find(type);
    if (found == m_config->complexity_types.end())
        return std::nullopt;
    return clicker_types{*found};
}

// Reading the node.

void ny_2019_clickers_manager::reset_data()
{
    // Completed, not none: outside the player's own clicker room no tutorial clicker is pending.
    // m_config isn't touched here and may still describe the last room, so the timed methods also
    // ask is_own_clicker_room().
    tutorial_state.set(clicker_tutorial_completed);
    clickers_by_zone.clear();
    server_clickers.clear();
    first_clicker_created_table.clear();
    current_cooldown.set(-1);
    server_last_gen_time = -1;
    process_end.set(std::nullopt);
    promise_queue.clear();
    tutorial_promise_queue.clear();
    tutorial_clicker_count.clear();
}

void ny_2019_clickers_manager::parse_game_state(const state_node& state, bool response)
{
    if (!is_own_clicker_room()) {
        reset_data();
        return;
    }
    // Renewed before the early return, so that a response also leaves the config matching the
    // current room. The node itself isn't read again for a response.
    m_config = clickers_config_module().get_clicker_config_for_room(game().room_id);
    if (response || !check_generating_available())
        return;
    // read_node and what it calls use m_config without testing it, so they must not be reached
    // without one.
    if (!m_config)
        return log_error("[parse_game_state] no clickers config for room {}", game().room_id);
    const state_node* node = state.find("clickers");
    if (!node)
        return log_error("[parse_game_state] no node clickers");
    if (node->text().empty())
        return log_error("[parse_game_state] the node clickers has no text");
    std::string problem;
    const std::optional<json_value> parsed = json_value::parse(node->text(), &problem);
    if (!parsed)
        return log_error("[parse_game_state] can't read the node clickers: {}", problem);
    read_node(parsed->view());
}

void ny_2019_clickers_manager::read_node(json_view node)
{
    // Without a number in the node the present tutorial state stays.
    if (const auto tutorial = node["tutorial"].as_integer())
        tutorial_state.set(static_cast<int>(*tutorial));

    const bool tutorial_zone_unlocked =
        m_config->unlock_for_tutorial && is_zone_unlocked(*m_config->unlock_for_tutorial);
    // The rest of the node is left unread on this path: no clickers are merged and no wait is
    // started. The queued callback reads the cooldown later.
    if (tutorial_state == clicker_tutorial_none && is_quest_before_tutorial_completed() && tutorial_zone_unlocked) {
        queue_tutorial_clicker(node);
        return;
    }

    server_clickers.clear();
    for (const auto& [zone_name, clickers] : node["z"].members()) {
        // Zones named in the node start out empty and are filled again by sync_state from
        // server_clickers, so clickers held before don't survive here by themselves.
        clickers_by_zone.set(std::string(zone_name), {});
        for (const auto& [key, clicker] : clickers.members()) {
            const std::optional<clicker_point> point = parse_point(key);
            const std::string type = clicker["t"].text();
            const auto config = m_config->complexity_types.find(type);
            // One unreadable clicker is logged and passed over while the others are still read.
            // The type has to be in the config because the number of clicks comes from there.
            if (!clicker || !point || config == m_config->complexity_types.end()) {
                log_error("[parse_game_state] skipped the clicker {} of zone {}", key, zone_name);
                continue;
            }
            const int clicks = config->second.clicks.value_or(0);
            std::vector<std::string> slots = clicker["r"].texts();
            // The node lists the slots still left, and the clicks already made follow from them: a
            // type with 5 clicks and 3 slots left gives a current_num_click of 2.
            ny_clicker_entry entry{
                .point = *point,
                .type = type,
                .zone_name = std::string(zone_name),
                .current_num_click = clicks - static_cast<int>(slots.size()),
                .maximal_num_click = clicks,
                .reward_slots = std::move(slots),
                .anim_state = clicker["s"].small(1),
            };
            server_clickers.emplace(generate_coord_3index(zone_name, point->x, point->y), std::move(entry));
        }
    }
    // Has to come after the loop: it adds unlocked zones that the node didn't name and leaves
    // those already held alone.
    expand_by_empty_zones_with_unlock();
    // The table is replaced as a whole, and only if the node has an object here; otherwise the old
    // one stays.
    if (node["fc"].is_object()) {
        decltype(first_clicker_created_table)::map_type table;
        for (const auto& [zone_name, value] : node["fc"].members())
            table.emplace(zone_name, json_value(value));
        first_clicker_created_table.assign(std::move(table));
    }
    // These three depend on their order. sync_state can remove a tutorial clicker and so set the
    // tutorial to completed, and init_base_cooldown sets the cooldown;
    // select_moment_to_gen_clicker reads both.
    sync_state();
    init_base_cooldown(node);
    select_moment_to_gen_clicker();
}

void ny_2019_clickers_manager::queue_tutorial_clicker(json_view parsed_state)
{
    // At most one callback waits in the queue, however often the state is parsed before the timer
    // plays it. The type is checked because the generation looks it up with at(), which throws if
    // it is missing.
    if (!m_config->complexity_types.contains(m_config->tutorial_typename) || !tutorial_promise_queue.empty())
        return;
    // Played by the timer once the room is drawn: the clicker and the cooldown land beneath the commands in flight.
    tutorial_promise_queue.push_back([this, kept = json_value(parsed_state)] {
        commit_new_clicker(
            generate_new_clicker_complexity_based(std::nullopt, std::nullopt, true), false, false, std::nullopt);
        framework().cmd_processor().land_outside(
            "the clickers' cooldown read", [this, kept] { init_base_cooldown(kept.view()); });
    });
}

// write() is called for its side effect: it enters the zone with no clickers, which lets
// check_place_for_new_clicker see it as a zone with room.
void ny_2019_clickers_manager::expand_by_empty_zones_with_unlock()
{
    for (const auto& [zone_name, zone] : m_config->zones)
        if (is_zone_unlocked(zone_name) && !clickers_by_zone.contains(zone_name))
            clickers_by_zone.write(zone_name);
}

// Makes the held clickers match server_clickers: missing ones are added, and those the server
// didn't name are removed. With "a_1_1" and "a_2_2" held and "a_2_2" and "a_3_3" from the server,
// the third is appended, the first removed and the second stays as held.
void ny_2019_clickers_manager::sync_state()
{
    // Entries are copied, since the removal below erases from the maps they come from. The copy is
    // made before anything is appended, so what remains in it at the end was held earlier and is
    // unknown to the server.
    std::map<std::string, ny_clicker_entry> noted;
    for (const auto& [zone_name, clickers] : clickers_by_zone)
        for (const auto& [key, entry] : clickers)
            noted.emplace(generate_coord_3index(zone_name, entry.point.x, entry.point.y), entry);

    const new_year_2019_manager* owner = manager();
    for (const auto& [server_key, entry] : server_clickers) {
        if (!get_clicker_exists_in_zone(entry.zone_name, entry.point.x, entry.point.y)) {
            append_new_clicker(entry);
            if (is_tutorial_type(entry.type) && owner &&
                tutorial().check_can_start_quest(owner->get_tutorial_middle_clicker_quest()))
                activate_clicker(entry);
        }
        noted.erase(server_key);
        // append_new_clicker has just marked an added clicker as newborn; the server already knows
        // this one, so the mark is taken off again.
        write_clicker(entry).need_sync_cause_newborn = false;
    }
    for (const auto& [server_key, stale] : noted) {
        log_general("[sync_state] the server has no clicker {}", server_key);
        remove_clicker(stale);
    }
    server_clickers.clear();
}

// The node gives seconds and the manager keeps milliseconds: a "cd" of 2.5 becomes 2500. A missing
// or non-positive cooldown falls back to the config's base_create_timeout, a missing last_gen_time
// to 0.
void ny_2019_clickers_manager::init_base_cooldown(json_view parsed_state)
{
    const double last_gen_time = parsed_state["last_gen_time"].number();
    const double cooldown = parsed_state["cd"].number();
    server_last_gen_time = last_gen_time > 0 ? to_whole(last_gen_time * ms_per_second) : 0;
    current_cooldown.set(cooldown > 0 ? to_whole(cooldown * ms_per_second) : m_config->base_create_timeout);
}

// With a cooldown of 60000 and a server_last_gen_time of 20000 the wait is 40000. If that time is
// 0 or not below the cooldown, the full cooldown is used.
void ny_2019_clickers_manager::select_moment_to_gen_clicker()
{
    millis wait = current_cooldown;
    if (server_last_gen_time > 0 && server_last_gen_time < current_cooldown)
        wait = current_cooldown - server_last_gen_time;
    if (wait <= 0) {
        log_error("[select_moment_to_gen_clicker] the cooldown is {}", *current_cooldown);
        wait = 0;
    }
    // Until the tutorial is completed process_end is left as it is, so this starts no timed
    // generation.
    if (tutorial_state == clicker_tutorial_completed)
        process_end.set(std::optional(wait));
}

// The timed handler.

millis ny_2019_clickers_manager::get_process_end()
{
    // On the way to another field no clicker comes to the one being left; the wait runs on, and falls due again
    // should the player stay.
    const bool is_leaving = framework().rooms_api().is_travelling();
    // One past its end tells how long ago that was, so that the clicker comes as of then.
    return m_config && is_own_clicker_room() && !is_leaving ? process_end->process_end() : 0;
}

// A negative delta is logged but still applied. Nothing ages while no wait is set or the player is
// outside the own clicker room.
void ny_2019_clickers_manager::process_end_update(millis delta)
{
    if (!*process_end || !m_config || !is_own_clicker_room())
        return;
    if (delta < 0)
        log_error("[process_end_update] negative delta {}", delta);
    process_end.write().age(delta);
}

// A tick that can't place a clicker still has to be answered: the wait is cleared, so that it
// doesn't stay due, and the fake command goes out with the same tick.
void ny_2019_clickers_manager::run_tick_command(millis time_to_process_tick)
{
    if (run_tick_command_impl(time_to_process_tick))
        return;
    log_error("[run_tick_command] reset process_end and run fake command");
    framework().cmd_processor().land_outside(
        "the clickers' wait given up", [this] { process_end.set(std::nullopt); });
    send_fake_gen_click_object_cmd(time_to_process_tick);
}

bool ny_2019_clickers_manager::run_tick_command_impl(millis tick)
{
    // A clicker on a tutorial point blocks timed ones for as long as it stands, and so does an
    // unfinished tutorial.
    if (!m_config || !is_own_clicker_room() || !check_place_for_new_clicker() || one_of_clickers_is_tutorial() ||
        tutorial_state != clicker_tutorial_completed)
        return false;
    if (*process_end == 1)
        log_general("[run_tick_command_impl] process_end is due");
    return commit_new_clicker(
        generate_new_clicker_complexity_based(std::nullopt, m_config->clickers_filter, false), false, false, tick);
}

// Runs at most about once a second: a tick of 5000 sets the mark to 6000, so 6000 is still turned
// away and 6001 gets through. The mark also moves outside the own clicker room, where the queues
// are left waiting.
void ny_2019_clickers_manager::on_timer(millis tick)
{
    if (tick <= m_timer_mark)
        return;
    m_timer_mark = tick + ms_per_second;
    if (!m_config || !is_own_clicker_room())
        return;
    // The queue is emptied before its callbacks run, so one that queues another here doesn't
    // disturb the loop; the new one waits for a later pass.
    for (const callback& action : std::exchange(promise_queue, {}))
        action();
    for (const callback& action : std::exchange(tutorial_promise_queue, {}))
        action();
}

// Generation.

std::optional<clicker_candidate> ny_2019_clickers_manager::generate_new_clicker_complexity_based(
    std::optional<std::string> target_zone_name, std::optional<clicker_types> complexity_types, bool tutorial_turn)
{
    // Each pass draws a type and looks for free points. If there are none, the type is dropped and
    // another drawn, so the set shrinks until a place is found or no type is left. A tutorial turn
    // has one fixed type and gives up at once.
    for (;;) {
        if (!m_config || (complexity_types && complexity_types->empty()))
            return std::nullopt;
        // No filter means all types of the config except the tutorial one, which must not come up
        // in an ordinary draw.
        if (!complexity_types) {
            complexity_types = m_config->complexity_types;
            complexity_types->erase(m_config->tutorial_typename);
        }
        const std::optional<std::string> type =
            tutorial_turn ? std::optional(m_config->tutorial_typename) : get_random_complexity_type(*complexity_types);
        if (!type)
            return std::nullopt;
        clicker_types other_types = *complexity_types;
        other_types.erase(m_config->tutorial_typename);
        other_types.erase(*type);

        std::vector<std::pair<std::string, clicker_point>> candidates;
        for (const auto& [zone_name, zone] : m_config->zones) {
            // A target zone that the config doesn't know is ignored, and all zones are considered.
            if (target_zone_name && m_config->zones.contains(*target_zone_name) && zone_name != *target_zone_name)
                continue;
            const auto points = zone.points.find(*type);
            if (!is_zone_unlocked(zone_name) || points == zone.points.end())
                continue;
            const zone_clickers* held = clickers_by_zone.find(zone_name);
            const auto held_count = held ? std::ssize(*held) : 0;
            if (held_count >= zone.max_count)
                continue;
            for (const clicker_point& point : points->second)
                if (!get_clicker_exists_in_zone(zone_name, point.x, point.y))
                    candidates.emplace_back(zone_name, point);
        }
        if (candidates.empty()) {
            if (tutorial_turn)
                return std::nullopt;
            complexity_types = std::move(other_types);
            continue;
        }

        // The list has one entry per free point, so a zone with four free points stands in it four
        // times against once for a zone with one. Zone name and point are copies and stay valid
        // when the config is loaded again below.
        const auto& [zone_name, point] = candidates[static_cast<std::size_t>(draw(1, std::ssize(candidates)) - 1)];
        // at() throws for a type outside the config, so a filter must be built from the config's
        // own types, as get_filter_for_type does.
        auto slots = m_config->complexity_types.at(*type).slots;
        // Without slots the config is loaded once more and m_config fetched again. If that brings
        // none either, the candidate goes out with an empty list.
        if (!slots || slots->empty()) {
            clickers_config_module().re_init();
            m_config = clickers_config_module().get_clicker_config_for_room(game().room_id);
            const auto renewed = m_config ? m_config->complexity_types.find(*type) : clicker_types::const_iterator{};
            slots = m_config && renewed != m_config->complexity_types.end() ? renewed->second.slots : std::nullopt;
        }
        std::vector<std::string> reward_slots = slots.value_or(std::vector<std::string>{});
        // The tutorial clicker keeps the slots in the order of the config, so its rewards come in
        // a fixed sequence.
        if (!tutorial_turn)
            reward_slots = get_permutation_of_reward_slots(std::move(reward_slots));
        return clicker_candidate{zone_name, point, *type, std::move(reward_slots)};
    }
}

// Checks the candidate, places it locally and then schedules its command. Once the checks are
// passed the result is true, since send_gen_click_object_cmd has no failing path; later errors
// reach only the command's callback.
bool ny_2019_clickers_manager::commit_new_clicker(const std::optional<clicker_candidate>& clicker_data, bool promise,
    bool first_clicker, std::optional<millis> time_to_process_tick)
{
    if (!check_generating_available()) {
        log_general("[commit_new_clicker] the generation is off");
        // True although nothing was placed: run_tick_command takes false as a failure and would
        // send the fake command.
        return true;
    }
    if (!clicker_data || !m_config) {
        log_error("[commit_new_clicker] no clicker to commit");
        return false;
    }
    const auto type = m_config->complexity_types.find(clicker_data->type);
    // Without clicks the clicker would have no maximal_num_click, and without an animation state
    // the draw below would have an empty range.
    if (type == m_config->complexity_types.end() || !type->second.clicks || type->second.anim_states <= 0) {
        log_error("[commit_new_clicker] the type {} can't be placed", clicker_data->type);
        return false;
    }
    const auto anim_state = static_cast<int>(draw(1, type->second.anim_states));
    const ny_clicker_entry entry{
        .point = clicker_data->point,
        .type = clicker_data->type,
        .zone_name = clicker_data->zone_name,
        .current_num_click = 0,
        .maximal_num_click = *type->second.clicks,
        .reward_slots = clicker_data->reward_slots,
        .anim_state = anim_state,
    };
    append_and_activate_clicker(entry, promise);
    return send_gen_click_object_cmd(entry, first_clicker, time_to_process_tick);
}

// The slots travel as one text, "a,b,c" for three of them, in the order already stored in the
// entry. The tutorial passes no tick, so time_to_process is left unset.
bool ny_2019_clickers_manager::send_gen_click_object_cmd(
    const ny_clicker_entry& entry, bool first_clicker, std::optional<millis> time_to_process_tick) const
{
    vorn_scriptable_command command = create_gen_click_object_cmd(entry.zone_name, entry.type,
        join(entry.reward_slots, ","), to_text(entry.point.x), to_text(entry.point.y), first_clicker, entry.anim_state);
    command.time_to_process = time_to_process_tick;
    command.append_complete_callback([] { log_general("[gen_click_object] complete"); });
    command.append_error_callback([] { log_error("[gen_click_object] error"); });
    framework().cmd_processor().schedule(std::move(command), 0);
    return true;
}

// Carries nothing but the tick; no clicker is added to the local state for it.
void ny_2019_clickers_manager::send_fake_gen_click_object_cmd(millis time_to_process_tick) const
{
    vorn_scriptable_command command = create_fake_gen_click_object_cmd();
    command.time_to_process = time_to_process_tick;
    command.append_complete_callback([] { log_general("[fake_gen_click_object] complete"); });
    command.append_error_callback([] { log_error("[fake_gen_click_object] error"); });
    framework().cmd_processor().schedule(std::move(command), 0);
}

// Adding and removing.

void ny_2019_clickers_manager::append_new_clicker(ny_clicker_entry entry)
{
    // Stays set until sync_state finds the clicker among those from the server.
    entry.need_sync_cause_newborn = true;
    // The key is built before the entry is moved into the map below.
    const std::string key = generate_coord_index(entry.point.x, entry.point.y);
    zone_clickers& zone = clickers_by_zone.write(entry.zone_name);
    if (zone.contains(key))
        log_general("[append_new_clicker] replaced the clicker {} of zone {}", key, entry.zone_name);
    zone.insert_or_assign(key, std::move(entry));
}

void ny_2019_clickers_manager::append_and_activate_clicker(const ny_clicker_entry& entry, bool promise)
{
    // A clicker comes from the timer, a cleared zone or a tutorial step: beneath the commands in flight, so that a
    // refusal of one of them leaves it there for its announcement.
    framework().cmd_processor().land_outside("a clicker comes", [this, entry] { append_new_clicker(entry); });
    // The promise puts off only the activation. The clicker is in the state from now on and
    // already takes up its point and a place in the counts; on_timer activates it later from a
    // copy of the entry.
    if (!promise)
        return activate_clicker(entry);
    promise_queue.push_back([this, entry] { activate_clicker(entry); });
}

void ny_2019_clickers_manager::remove_clicker(const ny_clicker_entry& entry)
{
    // Happens even if the clicker is no longer held. Removing one of this type is what finishes
    // the tutorial and opens the way for timed generation.
    if (is_tutorial_type(entry.type))
        tutorial_state.set(clicker_tutorial_completed);
    // Tested first because write() would enter an absent zone as an empty one.
    if (get_clicker_exists_in_zone(entry.zone_name, entry.point.x, entry.point.y))
        clickers_by_zone.write(entry.zone_name).erase(generate_coord_index(entry.point.x, entry.point.y));
}

ny_2019_clickers_manager& clickers_manager()
{
    return framework().component<ny_2019_clickers_manager>();
}

} // namespace city::new_year
