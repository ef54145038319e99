/*
 * Runs a bonus drum that is started once for each configured version and then gives one prize. The
 * start and draw commands change a kept `drum_state`, which is saved under the country; `get` puts
 * it together with the configuration into the action that the windows read. The same record tells
 * the extern actions how long the drum still runs. Apart from the drum, the city hall is found
 * here and its automation flag is kept as a facet of the object.
 */
#include "engine/offers/drum_action.h"

#include "engine/commands/command_processor.h"
#include "engine/commands/local_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/game_object.h"
#include "engine/model/game_state.h"
#include "engine/model/kept_record.h"
#include "engine/model/object_factory.h"
#include "engine/offers/extern_action.h"
#include "engine/offers/round_drum.h"
#include "engine/platform/effects.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"

namespace city {
namespace {

constexpr std::string_view state_node_name = "drum_action";
constexpr std::string_view start_command = "start_drum_action";
constexpr std::string_view draw_command = "gen_drum_bonus";
constexpr std::string_view ruby_buy_tag = "ruby_buy_dlg";

const drum_bonus_info* config()
{
    const drum_bonus_info* found = framework().object_factory().config<drum_bonus_info>();
    // A configuration without a name counts as no drum at all, so callers have just null to test
    // for.
    return found && !found->name.empty() ? found : nullptr;
}

/// What the commands and the state write of the drum.
struct drum_state {
    std::string version;
    // Above 0 once a prize has been drawn; a start sets it back to 0.
    double bonus = 0;
    std::int64_t end_time = 0;
    // Tells a started drum from the empty record, and decides whether the node is saved.
    bool has_state = false;

    bool operator==(const drum_state&) const = default;
};

struct drum_action_host {
    kept_record<drum_state> kept{"the bonus drum"};
    /// What the drum shows, drawn from the record and the configuration.
    drum_bonus_action action;

    // Fills the one `action` member anew on each call, so the pointer stays the same and its
    // contents change with the next call. The drum is available when the started version differs
    // from the configured one: after a start for "2" it is not, until the configuration moves on
    // to "3".
    const drum_bonus_action* get()
    {
        const drum_bonus_info* info = config();
        if (!info)
            return nullptr;
        action.name = info->name;
        action.version = kept->version;
        action.bonus = kept->bonus;
        action.end_time = kept->end_time;
        action.is_available = action.version != info->version;
        return &action;
    }

    void read(const state_node& state, bool is_response)
    {
        const state_node* country = state.get_country_node();
        const state_node* node = country ? country->find(state_node_name) : nullptr;
        // A response without the node says nothing about the drum, so the record stays. A full
        // state without it means that no drum was started, and the record is emptied below.
        if (is_response && !node)
            return;
        kept.set({node ? node->get_attribute("version") : "", node ? std::clamp(node->get_number("bonus"), 0.0, 1.0) : 0,
            node ? node->get_integer("end_time") : 0, node != nullptr});
    }
};

drum_action_host& host_record()
{
    return framework().component<drum_action_host>();
}

/// The wheel window starts the drum as it opens, when the action `is_available` for the configuration's version.
vorn_cmd_local_status start_drum(const command_params&, local_state& state, delegate_obj_info&)
{
    const drum_bonus_info* info = config();
    drum_action_host& record = host_record();
    // `get` is needed for its effect too: it refreshes `record.action`, whose `is_available` is
    // read next.
    if (!info || !record.get())
        fail("no bonus drum");
    if (!record.action.is_available)
        fail("the bonus drum {} has been started for version {}", info->name, info->version);
    // The duration is in milliseconds and the end in server seconds, hence the division: 5000 adds
    // 5. The bonus of 0 clears the prize of the version before, so that a new one can be drawn.
    record.kept.set({info->version, 0, state.server_time() + info->duration / ms_per_second, true});
    state.update_modify_flag(vorn_city_update_flag_country);
    return cmd_local_processed;
}

/// The wheel window draws the prize of the version that it has started, while none has been drawn.
vorn_cmd_local_status draw_bonus(const command_params&, local_state& state, delegate_obj_info& services)
{
    const drum_bonus_info* info = config();
    drum_action_host& record = host_record();
    // The record must be for the version configured now. After a change of configuration an old
    // start no longer counts, and the drum has to be started again before a draw.
    if (!info || !record.get() || !record.kept->has_state || record.kept->version != info->version)
        fail("the bonus drum has not been started for this version");
    if (record.kept->bonus > 0)
        fail("the bonus drum's prize has been drawn");
    if (info->get_bonuses().empty())
        fail("the bonus drum {} has no prizes", info->name);
    // Four prizes give a range of 0 to 3, each entry being one place in the list, so a value
    // listed twice takes two places. The check above keeps the upper end from becoming -1.
    const auto pick =
        services.get_objects_checks().random_integer(0, static_cast<std::int64_t>(info->get_bonuses().size()) - 1);
    record.kept.write().bonus = info->get_bonuses()[static_cast<std::size_t>(pick)];
    state.update_modify_flag(vorn_city_update_flag_country);
    return cmd_local_processed;
}

struct city_hall_info {
    explicit city_hall_info(json_view source) : is_city_hall(source["city_hall"].flag()) {}
    bool is_city_hall = false;
};

// The one test for a city hall: it chooses the types that get the automation facet and finds the
// building on the field, so both agree.
bool is_city_hall(const object_info& info)
{
    return info.facet<city_hall_info>().is_city_hall;
}

// Lives on the city hall and travels in that object's own node, apart from the drum's record. A
// node without the attribute sets the flag from `get_flag` as well, so loading replaces what was
// there.
struct city_hall_automation : object_facet<city_hall_automation> {
    void parse(game_object&, const state_node& node) override { started = node.get_flag("automation"); }
    void store(const game_object&, state_node& node) const override { node.set_attribute("automation", started); }

    bool started = false;
};

} // namespace

// Numbers from the configuration are brought into range here, so later code need not check them: a
// `segments_count` of 100 becomes 64 and a negative one 0.
drum_bonus_info::drum_bonus_info(json_view source)
    : name(source["name"].text()), version(source["version"].text()),
      segments_count(std::clamp(source["segments_count"].small(), 0, 64)), drum_type(source["drum_type"].text()),
      drum_skin(source["drum_skin"].text()), drum_image(source["drum_image"].text()),
      room_id(source["room_id"].small()), duration(source["duration"].integer())
{
    // The mask keeps the lower 24 bits, so 0xff112233 becomes 0x112233. Opacity comes from `alfa`
    // alone and is 1 where that is missing.
    for (const json_view entry : source["colors"].elements())
        m_colors.push_back({static_cast<std::uint32_t>(entry["color"].integer() & 0xffffff), entry["alfa"].number(1)});
    for (const json_view bonus : source["bonuses"].elements())
        m_bonuses.push_back(std::clamp(bonus.number(), 0.0, 1.0));
}

const drum_bonus_action* get_drum_bonus_action()
{
    // Looks the component up instead of requiring it as `host_record` does, so a game without a
    // registered drum gets null.
    auto* found = framework().find_component<drum_action_host>();
    return found ? found->get() : nullptr;
}

const drum_bonus_info* get_drum_bonus_info()
{
    return config();
}

vorn_command vorn_start_drum_action_command(int room_id)
{
    return vorn_command::native(std::string(start_command), {}, room_id);
}

vorn_command vorn_gen_drum_bonus_command(int room_id)
{
    return vorn_command::native(std::string(draw_command), {}, room_id);
}

game_object* find_city_hall()
{
    return game().get_field().find_object_of_types(is_city_hall);
}

bool is_automation_started(const game_object& city_hall)
{
    // An object without the facet, such as one that is no city hall, counts as not started.
    const auto* automation = city_hall.facet<city_hall_automation>();
    return automation && automation->started;
}

void stop_automate(game_object& city_hall)
{
    // Without the facet nothing is set and the platform is not told, so the flag and what the
    // device shows change together. `start_automate` keeps the same rule.
    if (auto* automation = city_hall.facet<city_hall_automation>()) {
        automation->started = false;
        effects().set_city_hall_automation(city_hall, false);
    }
}

void start_automate(game_object& city_hall)
{
    if (auto* automation = city_hall.facet<city_hall_automation>()) {
        automation->started = true;
        effects().set_city_hall_automation(city_hall, true);
    }
}

window show_ruby_buy_dlg()
{
    return show_dialog(ruby_buy_tag);
}

void register_drum_action(engine& host)
{
    register_extern_action(host);
    register_placeholder_dialog(host, ruby_buy_tag);
    register_round_drum(host.json_ui_manager());
    host.game().get_field().add_facet<city_hall_automation>(is_city_hall);
    auto& record = host.add_component<drum_action_host>();
    host.game_state().add_handler({
        .name = std::string(state_node_name),
        .reset_data = [&record] { record.kept.set({}); },
        .parse_game_state = [&record](const state_node& state) { record.read(state, false); },
        .parse_server_response = [&record](const state_node& response) { record.read(response, true); },
        .save =
            [&record](state_node& country) {
                // A drum that was not started writes no node, and the next load then finds none
                // and leaves the record empty again.
                if (!record.kept->has_state)
                    return;
                country.child(state_node_name)
                    .set_attribute("version", record.kept->version)
                    .set_attribute("bonus", record.kept->bonus)
                    .set_attribute("end_time", record.kept->end_time);
            },
    });
    host.cmd_processor().add_native_command(start_command, "", start_drum);
    host.cmd_processor().add_native_command(draw_command, "", draw_bonus);
    // Reports the drum as a running action when both its name and its room match. The end goes
    // from seconds to milliseconds, so 100 becomes 100000. Once the time is over the source gives
    // nothing, though the record stays and still holds the started version and its prize.
    extern_action().add_source([](std::string_view name, int room_id) -> std::optional<running_extern_action> {
        const drum_bonus_info* info = config();
        const drum_action_host& found = host_record();
        if (!info || !found.kept->has_state || info->name != name || info->room_id != room_id)
            return std::nullopt;
        running_extern_action running{info->name, found.kept->end_time * ms_per_second};
        if (running.get_duration() <= 0)
            return std::nullopt;
        return running;
    });
    host.dialogs().add_opener("show_drum", {}, [](const command_params&) {
        // Without a configured drum the window would have nothing to show, so the opener does
        // nothing.
        if (get_drum_bonus_action())
            show_dialog("drum_main_dlg");
    });
}

} // namespace city
