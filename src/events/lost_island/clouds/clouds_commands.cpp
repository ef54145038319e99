#include "events/lost_island/clouds/clouds_commands.h"

#include "core/scriptable_commands.h"
#include "engine/commands/command_processor.h"
#include "engine/commands/local_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/lost_island/lost_island_clouds_scripting.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/quests/quest_requires.h"
#include "engine/quests/quests_processor.h"
#include "events/lost_island/clouds/clouds_state.h"
#include "support/text.h"

namespace city::lost_island {
namespace {

constexpr auto generate_wire_name = "cloud_generate";
constexpr auto pick_wire_name = "cloud_pick";

/// The parsed state of one run, with its room section. Each run reads the text afresh.
struct clouds_context {
    lost_island_clouds_scripting& host;
    clouds_local_state local;
    json_value state;
    std::string version;
    json_view section;
    std::vector<json_value> slots;
    std::int64_t max_clouds = 0;

    /// Whether the run has set `dt` anew.
    bool sets_countdown = false;

    double reference_time() const { return static_cast<double>(local.server_time + local.next_midnight); }

    void set_countdown(double seconds)
    {
        state.set("dt", seconds);
        sets_countdown = true;
    }

    /// The record with the slots written back, as the state's new `clouds`.
    void store(local_state& state_being_changed)
    {
        json_value list = json_value::array();
        for (json_value& slot : slots)
            list.push(std::move(slot));
        state.set("c", std::move(list));
        host.store_clouds(state_being_changed, state.dump(), sets_countdown);
    }
};

clouds_context read_clouds(std::string_view prefix, std::int64_t server_time)
{
    lost_island_clouds_scripting* host = get_lost_island_clouds_scripting();
    if (!host)
        fail("{} the game hosts no clouds", prefix);
    clouds_local_state local = host->get_local_state(server_time);
    std::optional<json_value> parsed = parse_clouds(local.clouds);
    if (!parsed)
        fail("{} can't parse node clouds, node not exsist", prefix);
    const json_view root = parsed->view();
    std::string version = clouds_version(root);
    if (!root["cfg"]["versions"][version])
        fail("[get_clouds_active_version_object] wrong version passed. Cannot find it in cfg: {}", version);
    const json_view section = room_section(root, version, root["r"].integer());
    if (!section || !root["c"].is_array())
        fail("{} assertion failed: no room section for room {} or no slots", prefix, text_of(root["r"]));
    if (!root["p"].is_object())
        fail("{} assertion failed: no picks in the clouds", prefix);
    std::vector<json_value> slots;
    for (const json_view slot : root["c"].elements())
        slots.emplace_back(slot);
    const std::int64_t max_clouds = section["max_clouds"].integer();
    clouds_context context{
        *host, std::move(local), std::move(*parsed), std::move(version), {}, std::move(slots), max_clouds};
    // The view into the record is taken after the record has settled in its place.
    context.section = room_section(context.state.view(), context.version, context.state["r"].integer());
    return context;
}

/// "type id:count" for each outcome of the reward's drop, joined by ",".
std::string roll_reward_text(
    json_view reward, objects_checks& checks, const drop_check& check, const object_info_provider& provider)
{
    const drop_rolls rolls = misc_functions::load_drop_rolls_list_from_json(reward["drop"].dump());
    std::vector<std::string> items;
    for (const auto& [name, count] : checks.roll_drop_rolls(rolls, check)) {
        const object_info* info = provider.get_surrogate_object_info_by_type_name(name);
        if (!info)
            fail("[cloud_generate] cannot find object info for reward object: {}", name);
        items.push_back(fmt::format("{}:{}", info->type_id, count));
    }
    return join(items, ",");
}

/// The slots that a new cloud may take: those of the list and the one after its end, as far as the room holds clouds.
std::size_t slots_to_fill(const clouds_context& clouds)
{
    return static_cast<std::size_t>(std::clamp<std::int64_t>(clouds.max_clouds, 0, std::ssize(clouds.slots) + 1));
}

/// The slots that a pick may name: those of the list, as far as the room holds clouds.
std::size_t slots_to_pick(const clouds_context& clouds)
{
    return static_cast<std::size_t>(std::clamp<std::int64_t>(clouds.max_clouds, 0, std::ssize(clouds.slots)));
}

vorn_cmd_local_status cloud_generate(const command_params& params, local_state& state, delegate_obj_info& services)
{
    constexpr std::string_view prefix = "[cloud_generate]";
    clouds_context clouds = read_clouds(prefix, state.server_time());
    const std::string config_ver = params.text("cloud_config_ver");
    const std::int64_t index = params.integer("cloud_index");

    if (config_ver != clouds.version)
        fail("[cloud_generate] wrong version. config: {}, command cloud_config_ver: {}", clouds.version, config_ver);
    // The key's kind has refused a slot past the list's end or the room's most clouds; the one after the end takes
    // the new cloud.
    if (index == std::ssize(clouds.slots))
        clouds.slots.push_back(json_value::object().set("de", -1).set("v", clouds.version));
    else if (!is_free_slot(clouds.slots[index].view()))
        fail("[cloud_generate] cloud by cloud_index already exists. cloud_index == {}", index);

    // The key's kind has refused a reward that the room's list does not hold.
    const std::int64_t reward_index = params.integer("reward_index");
    const json_view reward = clouds.section["rewards"].elements()[static_cast<std::size_t>(reward_index)];
    const std::unique_ptr<vorn_quest> reward_quest =
        make_requires_quest(reward_index, fmt::format("_clouds_{}", reward_index));
    if (!load_requires_from_yaml(reward["requires"].dump(), *reward_quest))
        fail("[cloud_generate] cannot load yaml require for reward {}", reward_index);
    if (!services.get_quests_processor().check_requires(*reward_quest))
        fail("[cloud_generate] reward requiries not passed");
    // A cloud comes when the manager asks for it: in its room, once the countdown has run out.
    if (!is_clouds_room(clouds.state.view(), game().room_id))
        fail("[cloud_generate] wrong room: {}. Clouds are in room: {}", game().room_id, text_of(clouds.state["r"]));
    if (!clouds.local.has_countdown_run_out)
        fail("[cloud_generate] cloud is not due yet. dt == {}", text_of(clouds.state["dt"]));
    if (is_over_max_clouds(clouds.state.view(), clouds.section))
        fail("[cloud_generate] maximum of clouds reached. clouds == {}, max_clouds == {}",
            clouds.state["c"].elements().size(), clouds.max_clouds);

    const std::int64_t count = current_click_count(clouds.state["p"], clouds.reference_time()).count;
    objects_checks& checks = services.get_objects_checks();
    const drop_check check = checks.get_drop_check(state);
    const std::string reward_text = roll_reward_text(reward, checks, check, services.get_object_info_provider());

    json_value cloud = json_value::object().set("de", json_value(clouds.section["life_time"])).set("v", clouds.version);
    if (!reward_text.empty())
        cloud.set("r", reward_text);
    clouds.slots[index] = std::move(cloud);

    const double time_roll = roll_next_gen_time(clouds.section, count, checks, check, prefix);
    const auto live =
        std::ranges::count_if(clouds.slots, [](const json_value& slot) { return is_live_slot(slot.view()); });
    double next = time_roll;
    if (live == clouds.max_clouds) {
        double smallest = 0;
        bool found = false;
        for (const json_value& slot : clouds.slots)
            if (is_live_slot(slot.view())) {
                const double life = slot["de"].number();
                smallest = found ? std::min(smallest, life) : life;
                found = true;
            }
        next = smallest + time_roll;
    }
    // As of the processing time: the engine counts off what has passed since, should the command run again later.
    clouds.set_countdown(next);
    clouds.store(state);
    vrblog("commands", "[cloud_generate] processed! cloud_index == {}", index);
    return cmd_local_processed;
}

vorn_cmd_local_status cloud_pick(const command_params& params, local_state& state, delegate_obj_info& services)
{
    constexpr std::string_view prefix = "[cloud_pick]";
    const object_info_provider& provider = services.get_object_info_provider();
    clouds_context clouds = read_clouds(prefix, state.server_time());
    const std::string cloud_ver = params.text("cloud_ver");
    const std::string config_ver = params.text("cloud_config_ver");
    const std::int64_t index = params.integer("cloud_index");

    if (config_ver != clouds.version)
        fail("[cloud_pick] wrong config version. config: {}, command parameter cloud_config_ver: {}", clouds.version,
            config_ver);
    // The clicker that offers the pick stands in the clouds' room alone; the key's kind has refused a slot past the
    // list or the room's most clouds.
    if (!is_clouds_room(clouds.state.view(), game().room_id))
        fail("[cloud_pick] wrong room: {}. Clouds are in room: {}", game().room_id, text_of(clouds.state["r"]));
    const bool all_live = std::ssize(clouds.slots) == clouds.max_clouds &&
        std::ranges::all_of(clouds.slots, [](const json_value& slot) { return is_live_slot(slot.view()); });
    const json_view slot = clouds.slots[index].view();
    if (!is_live_slot(slot))
        fail("[cloud_pick] wrong cloud_index: {}. Cloud not ready to pick: {}", index, dump_value(slot));
    if (text_of(slot["v"]) != cloud_ver)
        fail("[cloud_pick] wrong cloud version. cloud: {}, command parameter cloud_ver: {}", text_of(slot["v"]),
            cloud_ver);

    if (slot["r"]) {
        // Granted item by item: a bad item after good ones refuses the pick, and the refusal takes them back.
        for (const std::string& item : split_keeping_empty(text_of(slot["r"]), ',')) {
            const std::vector<std::string> parts = split_keeping_empty(item, ':');
            const std::optional<std::int64_t> type_id = parts.size() == 2 ? to_integer(parts[0]) : std::nullopt;
            const std::optional<std::int64_t> quantity = parts.size() == 2 ? to_integer(parts[1]) : std::nullopt;
            if (!type_id || !quantity)
                fail("[cloud_pick] Wrong reward format: {}", item);
            const object_info* info = provider.get_object_info_by_type_id(static_cast<object_type_id>(*type_id));
            if (!info)
                fail("[cloud_pick] Cannot find reward with id: {}", parts[0]);
            // As a drop, so that coins and experience reach the player and the rest the storage.
            objects_checks& checks = services.get_objects_checks();
            if (!checks.apply_drop_item(info->type_name, *quantity, checks.get_drop_check(state)))
                fail("[cloud_pick] cannot grant {}", item);
        }
    }
    clouds.slots[index] = json_value::object();

    const std::int64_t count = current_click_count(clouds.state["p"], clouds.reference_time()).count;
    clouds.state.set("p", count_pick(clouds.state["p"], clouds.reference_time()));
    if (all_live) {
        objects_checks& checks = services.get_objects_checks();
        clouds.set_countdown(roll_next_gen_time(clouds.section, count, checks, checks.get_drop_check(state), prefix));
    }
    clouds.state.set("fp", 1);
    clouds.store(state);
    vrblog("commands", "[cloud_pick] processed! cloud_index == {}", index);
    return cmd_local_processed;
}

} // namespace

vorn_scriptable_command create_cloud_generate_cmd(
    std::string_view cloud_config_ver, std::int64_t cloud_index, std::int64_t reward_index)
{
    return vorn_scriptable_command(generate_wire_name,
        {{"cloud_config_ver", cloud_config_ver}, {"cloud_index", cloud_index}, {"reward_index", reward_index}},
        game().room_id);
}

vorn_scriptable_command create_cloud_pick_cmd(
    std::int64_t cloud_index, std::string_view cloud_config_ver, std::string_view cloud_ver)
{
    return vorn_scriptable_command(pick_wire_name,
        {{"cloud_ver", cloud_ver}, {"cloud_config_ver", cloud_config_ver}, {"cloud_index", cloud_index}},
        game().room_id);
}

void cloud_generate_cmd_init()
{
    framework().cmd_processor().add_key_kind(
        "cloud_slot", index_kind("a slot of the island's clouds or the one after them", [](const command_params&) {
            return slots_to_fill(read_clouds("[cloud_generate]", game().get_server_time_sec()));
        }));
    framework().cmd_processor().add_key_kind(
        "cloud_reward", index_kind("a reward of the island's clouds", [](const command_params&) {
            return read_clouds("[cloud_generate]", game().get_server_time_sec()).section["rewards"].elements().size();
        }));
    city_scriptable_commands().add_command(generate_wire_name,
        "cloud_config_ver=N cloud_index=N:cloud_slot reward_index=N:cloud_reward", cloud_generate);
}

void cloud_pick_cmd_init()
{
    framework().cmd_processor().add_key_kind(
        "listed_cloud", index_kind("a cloud of the island's list", [](const command_params&) {
            return slots_to_pick(read_clouds("[cloud_pick]", game().get_server_time_sec()));
        }));
    city_scriptable_commands().add_command(
        pick_wire_name, "cloud_ver=N cloud_config_ver=N cloud_index=N:listed_cloud", cloud_pick);
}

} // namespace city::lost_island
