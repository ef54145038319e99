// The manager's state, its expiry and its queries. Activation is in boosters_activation.cpp.

#include "boosters/boosters_scripting_manager.h"

#include "boosters/boosters_dlg_params.h"
#include "boosters/boosters_events.h"
#include "boosters/boosters_utils.h"
#include "boosters/commands/booster_expire_fake_cmd.h"
#include "core/ui_utils.h"
#include "engine/boosters/boosted_factory.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/bounds.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/scene/scriptable_game_object.h"
#include "engine/ui/dialog.h"
#include "support/containers.h"

namespace city::boosters {
namespace {

// Serves both as the name of the saved node and as the handler's name at the command processor.
// With another value, boosters in states saved before would no longer be found.
constexpr std::string_view node_name = "boosters";

/// What the quest-panel icon's name ends with.
namespace boosters_suffs {
// `nb` is for no booster running and none in the barn, `nab` for some in the barn but none
// running, `ab` for one that runs; `get_boosters_icon` chooses.
constexpr auto nb = "_no_busters";
constexpr auto nab = "_no_active_busters";
constexpr auto ab = "_active_busters";
} // namespace boosters_suffs

void log_skipped(std::string_view reason)
{
    vrblog("general", "[ boosters_manager:parse_game_state ] 'boosters' node {}, skip", reason);
}

// The saved end is in seconds, possibly with a fraction, and is rounded to whole milliseconds:
// 12.3456 becomes 12346. An end before `run_out` is lifted to it. A missing ratio stays absent
// instead of becoming 0.
active_booster read_booster(json_view entry)
{
    const millis process_end = to_whole(std::round(entry["end_date"].number() * ms_per_second));
    return {std::optional(std::max(process_end, run_out)), entry["modify_time_ratio"].as_number()};
}

bool is_type_given(std::string_view type, std::string_view asked_by)
{
    if (type.empty())
        errlog("[ boosters_manager:{} ] wrong input booster type", asked_by);
    return !type.empty();
}

// An unknown item and one without levels both give an empty span and a log line, so callers can
// loop without a test of their own. The span points into the item's info and copies nothing.
std::span<const booster_level> find_levels(std::string_view item, std::string_view asked_by)
{
    const object_info* info = boosters_utils::find_item_info(item);
    if (info && !info->facet<booster_item>().booster_levels.empty())
        return info->facet<booster_item>().booster_levels;
    errlog("[ boosters_manager:{} ] can't get booster levels with type name \"{}\"", asked_by, item);
    return {};
}

} // namespace

// The handlers registered here hold `this`, so the manager must outlive their use by the engine.
// Loading a state and taking a server's response share one parser and differ only in its flag.
void boosters_manager::on_init_script(engine& host)
{
    host.plug_in<running_boosters>(this);
    host.game_state().add_handler({
        .name = std::string(node_name),
        .reset_data = [this] { reset_data(); },
        .parse_game_state = [this](const state_node& state) { parse_game_state(state, false); },
        .parse_server_response = [this](const state_node& response) { parse_game_state(response, true); },
        .save = [this](state_node& country) { country.child(node_name).set_text(get_boosters_json()); },
    });
    host.cmd_processor().add_lua_handler(node_name,
        {
            .get_process_end = [this] { return get_nearest_process_end(); },
            .process_end_update = [this](millis delta) { process_end_update(delta); },
            .run_tick_command = [this](millis moment) { run_tick_command(moment); },
            .get_process_ends = [this] { return get_process_ends(); },
        });
}

void boosters_manager::parse_game_state(const state_node& state, bool response)
{
    // Cleared before the node is even looked for, so a full state without boosters leaves none
    // from the game before. A response skips this and keeps what runs.
    if (!response)
        reset_data();
    const state_node* root = state.get_country_node();
    if (!root)
        return errlog("[ boosters_manager:parse_game_state ] can't get root node from input state");
    const state_node* node = root->find(node_name);
    if (!node)
        return log_skipped("is not found");
    if (node->text().empty())
        return log_skipped("is empty");
    const auto json = json_value::parse(node->text());
    if (!json)
        return log_skipped("is no JSON");
    const json_view entries = (*json)["active_boosters"];
    if (!entries)
        return log_skipped("has no 'active_boosters'");

    // An entry without a positive end is ignored. A type already held keeps its own record, so a
    // response can't overwrite a booster that runs here with its end or ratio.
    for (const auto& [type, entry] : entries.members())
        if (entry["end_date"].number() > 0)
            if (!active_boosters.contains(type))
                active_boosters.set(std::string(type), read_booster(entry));
}

std::string boosters_manager::get_boosters_json() const
{
    // Empty text, not an empty JSON object, stands for no boosters; `parse_game_state` skips it
    // when it is read back.
    if (active_boosters.empty())
        return "";
    json_value entries;
    // Ends are written in seconds, the unit `read_booster` expects.
    for (const auto& [type, booster] : active_boosters) {
        json_value entry;
        entry.set("end_date", to_seconds(*booster.process_end));
        entry.set_present("modify_time_ratio", booster.modify_time_ratio);
        entries.set(type, std::move(entry));
    }
    return json_value().set("active_boosters", std::move(entries)).dump();
}

const active_booster* boosters_manager::find_booster(std::string_view type, std::string_view asked_by) const
{
    return is_type_given(type, asked_by) ? active_boosters.find(type) : nullptr;
}

// 0 stands for no booster of the type, and also for an empty type, which is logged.
// `get_boosters_end_time` and `get_boosters_icon` rely on this.
millis boosters_manager::get_boosters_process_end(std::string_view type) const
{
    const active_booster* booster = find_booster(type, "get_boosters_process_end");
    return booster ? *booster->process_end : 0;
}

millis boosters_manager::get_boosters_time_left(std::string_view type) const
{
    const active_booster* booster = find_booster(type, "get_boosters_time_left");
    return booster ? booster->process_end.left() : 0;
}

// Despite the name this is the time left, in seconds. The 0 for no booster is answered first,
// since `time_left` would otherwise measure towards an end of 0.
double boosters_manager::get_boosters_end_time(std::string_view type) const
{
    const millis process_end = get_boosters_process_end(type);
    return process_end == 0 ? 0 : to_seconds(game().time_left(process_end));
}

// 0 means either that no booster runs or that the running one has no acceleration; callers can't
// tell the two apart from this value.
double boosters_manager::get_boosters_acceleration(std::string_view type) const
{
    const active_booster* booster = find_booster(type, "get_boosters_acceleration");
    return booster ? booster->modify_time_ratio.value_or(0) : 0;
}

// Adds up all barn items that start this type of booster, not one item: 2 of one and 3 of another
// give 5. An empty barn is logged, and the loop then leaves the total at 0.
amount boosters_manager::get_boosters_numbers_in_barn(std::string_view type) const
{
    if (!is_type_given(type, "get_boosters_numbers_in_barn"))
        return 0;
    if (game().barn().empty())
        errlog("[ boosters_manager:get_boosters_numbers_in_barn ] barn content is nil or empty");

    amount total = 0;
    for (const auto& [type_name, quantity] : game().barn()) {
        const object_info* info = boosters_utils::find_item_info(type_name);
        const booster_item* item = info ? &info->facet<booster_item>() : nullptr;
        if (item && item->is_booster && item->booster_type == type)
            total = bounded_sum(total, quantity);
    }
    return total;
}

std::string boosters_manager::get_boosters_icon(std::string_view type) const
{
    const booster_config* config =
        is_type_given(type, "get_boosters_icon") ? boosters_utils::get_booster_config(type) : nullptr;
    if (!config || config->icon.empty())
        return "";

    // A running booster decides the picture alone; the barn is counted only when none runs. With
    // the icon "x", none running and 2 in the barn, the name is "x_no_active_busters".
    const char* suffix = boosters_suffs::ab;
    if (get_boosters_process_end(type) <= 0)
        suffix = get_boosters_numbers_in_barn(type) > 0 ? boosters_suffs::nab : boosters_suffs::nb;
    return hdpi_texture_name(ui_utils::get_texture_name(config->icon + suffix));
}

// Goes by the config alone: a type is listed if its quest button shows everywhere or in the
// current room, whether or not a booster of it is running.
std::vector<std::string> boosters_manager::get_boosters_active_types_on_location() const
{
    const auto* configs = boosters_utils::get_boosters_config();
    if (!configs) {
        errlog("[ boosters_manager:get_boosters_active_types_on_location ] boosters config map is null");
        return {};
    }
    std::vector<std::string> types;
    for (const auto& [type, config] : *configs)
        if (config.is_show_quest_button_everywhere || contains(config.accessible_room, game().room_id))
            types.push_back(type);
    return types;
}

int boosters_manager::get_boosters_active_count_on_location() const
{
    return game().is_own_field() ? count_of(get_boosters_active_types_on_location()) : 0;
}

// The walk stops at the first item above the acceleration, so it relies on `get_boosters` listing
// items by rising ratio. With ratios 1, 2 and 3, an acceleration of 2.5 gives the second item. One
// of 0.5 still gives the first, because the limit is tested only once there is a candidate.
// Without a known item the result is empty.
std::string boosters_manager::get_booster_icon_by_acceleration_for_type(
    std::string_view type, double acceleration) const
{
    const object_info* candidate = nullptr;
    for (const std::string& item : get_boosters(type)) {
        const object_info* info = boosters_utils::find_item_info(item);
        if (!info)
            continue;
        if (candidate && info->facet<booster_item>().booster_modify_time_ratio > acceleration)
            break;
        candidate = info;
    }
    return candidate ? candidate->shop_image_path : "";
}

// The ratio has to match exactly, with no rounding to the nearest level: for levels of 1 and 2, an
// acceleration of 1.9 shows the first level's icon. An item without levels gives an empty string.
std::string boosters_manager::get_booster_icon_by_acceleration_for_typename(
    std::string_view item, double acceleration) const
{
    const auto levels = find_levels(item, "get_booster_icon_by_acceleration_for_typename");
    for (const booster_level& level : levels)
        if (level.booster_time_ratio == acceleration)
            return level.icon;
    return levels.empty() ? "" : levels.front().icon;
}

// An idle factory gives 0. While a booster of the factory's type runs, the seconds come from
// `get_work_left`; with no type or no running booster they are the factory's plain time left.
double boosters_manager::get_object_remaning_time(const game_object& factory) const
{
    if (!boosters_utils::is_factory_in_work(factory))
        return 0;
    const std::string& type = use_booster_type(factory.info());
    const bool is_booster_running = !type.empty() && get_boosters_end_time(type) > 0;
    return is_booster_running ? get_work_left(factory) : to_seconds(factory.time_left());
}

// 0 for a type without a config, which `capped` and `is_activate_booster_overflow` read as no cap.
double boosters_manager::get_booster_max_time_ratio_by_type(std::string_view type) const
{
    const booster_config* config = boosters_utils::get_booster_config(type);
    return config ? config->max_time_ratio : 0;
}

double boosters_manager::get_booster_max_time_ratio_by_typename(std::string_view item) const
{
    double maximum = 0;
    for (const booster_level& level : find_levels(item, "get_booster_max_time_ratio_by_typename"))
        maximum = std::max(maximum, level.booster_time_ratio);
    return maximum;
}

void boosters_manager::show_boosters_dialog(std::string_view type) const
{
    const window created = create_dialog(boosters_dlg_name, boosters_dlg_params{std::string(type)});
    if (!created)
        return errlog("[ boosters_manager:show_boosters_dialog ] can't create boosters dialog");
    created.do_modal();
}

void boosters_manager::show_level_boosters_dialog(std::string_view item) const
{
    const window created = create_dialog(boosters_level_dlg_name, boosters_level_dlg_params{std::string(item)});
    if (!created)
        return errlog("[ boosters_manager:show_level_boosters_dialog ] can't create level boosters dialog");
    created.do_modal();
}

// Boosters are compared by the time they have left, but the result is the end of the nearest one,
// or 0 when none is held.
millis boosters_manager::get_nearest_process_end() const
{
    // One that has run out tells how long ago, so that its expiry runs as of then.
    std::optional<timed_wait> nearest;
    for (const auto& [type, booster] : active_boosters)
        if (!nearest || booster.process_end.left() < nearest->left())
            nearest = booster.process_end;
    return nearest ? nearest->process_end() : 0;
}

std::vector<millis> boosters_manager::get_process_ends() const
{
    std::vector<millis> ends;
    for (const auto& [type, booster] : active_boosters)
        ends.push_back(booster.process_end.process_end());
    return ends;
}

// Ages a copy, so that the log can show the end before and after. The key comes from the map
// itself, so the write changes a record that exists and adds none while the loop walks the map.
void boosters_manager::process_end_update(millis delta)
{
    for (const auto& [type, booster] : active_boosters) {
        timed_wait aged = booster.process_end;
        aged.age(delta);
        vrblog("general", "[ boosters_manager:process_end_update ] {}: {} -> {}", type, *booster.process_end, *aged);
        active_boosters.write(type).process_end = aged;
    }
}

void boosters_manager::run_tick_command(millis time_to_process_tick)
{
    vrblog("general", "[ boosters_manager:run_tick_command ] time to process tick: {}", time_to_process_tick);
    // Those that have run out by the moment it plays as of, the nearest at least: one that ends later behind a
    // refusal gets a play of its own, as of its own end.
    millis nearest = largest_quantity;
    for (const auto& [type, booster] : active_boosters)
        nearest = std::min(nearest, booster.process_end.left());
    // Turns the moment into a time left, counted from the last state update. With an update at
    // 1000 and a tick at 6000 this is 5000: a booster with 4000 left goes and one with 5500 stays.
    // If the nearest had 5200 left, the limit would rise to 5200, so a tick expires at least one
    // booster.
    const millis due_by = std::max(time_to_process_tick - game().get_update_timestamp(), nearest);
    // Walks a copy, because the expiry command and the erase below take entries out of
    // `active_boosters` while the loop runs. The callback takes its own copy of the type for the
    // same reason: the copied map is gone after the loop.
    for (const auto& [type, booster] : name_map<active_booster>(active_boosters.begin(), active_boosters.end())) {
        if (booster.process_end.left() > due_by)
            continue;
        // The command drops the booster as it is processed, at once, so that a refusal beneath it puts it back.
        send_booster_expire(
            type, boosters_utils::join_ids(boosters_utils::get_factories_list_by_booster_type(type, false)));
        // On a friend's field, where none of the boosters' commands runs, the record goes all the same.
        if (!game().is_own_field())
            framework().cmd_processor().land_outside(
                "a booster run out on a friend's field", [this, type = type] { active_boosters.erase(type); });
    }
}

// A type without a booster counts as expired, so a second expiry of it succeeds too. The time
// passed since processing is added back before the test: a booster now 500 ms past `run_out`, in a
// command processed 700 ms ago, still had 200 ms then and is kept.
bool boosters_manager::expire_booster(std::string_view type, local_state& state)
{
    const active_booster* found = active_boosters.find(type);
    if (!found)
        return true;
    // As of the command's processing time: one that runs again after a refusal sees the booster as it was then.
    if (found->process_end.left() + state.time_since_processing() > run_out)
        return false;
    // Taken back later, the booster comes back with its end where it was (`age_booster`): a command that runs again
    // as of an earlier moment reads how long it still ran then.
    active_boosters.erase(std::string(type));
    return true;
}

void boosters_manager::send_booster_expire(std::string_view type, std::string_view factory_ids) const
{
    if (type.empty())
        return errlog("[ boosters_manager:send_booster_expire ] wrong input params");
    // The event goes out only when the command completes, and listeners run within that call. A
    // failed command is just logged, so they aren't told of an expiry that didn't happen.
    schedule(
        create_booster_expire_fake_cmd(type, factory_ids),
        [] {
            conlog("[ boosters_manager:send_booster_expire ] booster_expire_fake_cmd completed successfully");
            framework().notify_center().fire_event(booster_expired, call_sync, 0);
        },
        [] { errlog("[ boosters_manager:send_booster_expire ] booster_expire_fake_cmd completed with error"); });
}

} // namespace city::boosters
