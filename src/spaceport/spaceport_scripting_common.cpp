/*
 * Holds the rules that the spaceport and research base chains share: which rocket the stored parts
 * allow, when a pad may launch, and which missions dialog to open. Most functions take the chain
 * as a parameter or find it from the object's config name; thin named wrappers fix one chain, and
 * spaceport_scripting_common chooses between them for the production chain hooks. Picking a
 * finished rocket stamps the next station's launch_pad_state, and the launch checks read that
 * stamp back. Callbacks hold object ids and look the object up when they run.
 */
#include "spaceport/spaceport_scripting_common.h"

#include "core/city_scriptable_buildingsite.h"
#include "engine/boosters/production_chain.h"
#include "engine/commands/command.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/strings.h"
#include "engine/quests/tutorial.h"
#include "engine/scene/object_classes.h"
#include "engine/scene/object_dialog_params.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"
#include "support/text.h"

namespace city::spaceport {
namespace {

constexpr int prepare_rocket_animation_time = 8;
constexpr int first_research_pad_prepare_time = 26;
constexpr std::string_view first_research_pad = "bm_launching_pad_stage1";
constexpr std::string_view assembly_factory_kind = "city_assembly_factory_base";

const launch_pad_state* pad_state(const game_object& pad)
{
    return pad.facet<launch_pad_state>();
}

// True when no delivery was recorded or its animation time has passed. With a start at 1000 and 8
// seconds of preparation, 1007 is too early and 1008 is enough.
bool is_delivery_over(const game_object& pad)
{
    const launch_pad_state* state = pad_state(pad);
    // A pad without state is treated like one with a start time of 0, which stands for no
    // delivery.
    const std::int64_t started = state ? state->start_animation_time : 0;
    return started <= 0 || game().get_server_time_sec() - started >= get_prepare_rocket_animation_time(pad);
}

bool tutorial_runs()
{
    return framework().tutorial().is_active();
}

/// The first field object at the second station of the object's route; null when there is none.
game_object* next_station(const game_object& object)
{
    const auto& route = object.info().facet<chain_factory_info>().train_animation_route;
    // The first station is the object's own, so a route needs at least two entries to lead
    // anywhere.
    if (route.size() < 2)
        return nullptr;
    const auto objects = field().get_objects_by_quest_tag(route[1]);
    return objects.empty() ? nullptr : objects.front();
}

// Either name may be empty, which opens the dialog without a chosen rocket or mission. A false
// result from use_opener is logged and nothing else happens.
void show_missions_dialog(const chain_descriptor& chain, std::string_view rocket, std::string_view mission)
{
    const command_params arguments{{"rocket", rocket}, {"mission", mission}};
    if (!framework().dialogs().use_opener(chain.show_mission_dlg_service, arguments))
        errlog("[{}] no dialog service {}", chain.mechanics, chain.show_mission_dlg_service);
}

// An object whose config name matches no chain is treated as part of the spaceport, so callers
// always get a valid chain.
const chain_descriptor& chain_of_object(const game_object& object)
{
    const chain_descriptor* chain = find_chain(object.info().facet<chain_factory_info>().config_name);
    return chain ? *chain : spaceport_chain();
}

/// A research centre: a tap opens its chain's missions dialog, and its bubble is the chain's own.
class research_center_table final : public buildsite_table {
public:
    explicit research_center_table(const chain_descriptor& chain) : m_chain(chain) {}

    answer<vorn_action> get_default_action(vorn_action_params*) override { return m_chain.show_mission_dlg_action; }
    bubble_answer get_bubble_me_lua_script_name() override { return std::string(m_chain.research_center_bubble); }

private:
    // Only a reference is kept, so the descriptor has to live as long as the table that the
    // building site component owns.
    const chain_descriptor& m_chain;
};

} // namespace

// Goes through the factory's contracts and counts, for each, how many of its parts are in the
// barn. The best supplied contract is returned, together with the stored parts of all contracts
// considered. With parts stored for contracts A (2 of 3) and B (1 of 3) the contract is A, but the
// state is parts_for_more_than_one.
assembly_state get_space_rocket_assembly_state(const game_object& assembly_factory)
{
    const bool in_tutorial = tutorial_runs();
    assembly_state result;
    int contracts_with_parts = 0;
    // Starting below zero lets the first valid contract win even with no parts stored, so a
    // contract in the result does not mean that anything is ready.
    std::ptrdiff_t best_count = -1;
    for (const std::string& contract_name : assembly_factory.info().contracts) {
        const object_info* contract = find_info(contract_name);
        // While the tutorial runs only its own contracts count, and outside it they are left out.
        if (!contract || contract->tutorial != in_tutorial)
            continue;
        std::ptrdiff_t count = 0;
        for (const std::string& part : contract->facet<chain_contract>().consume_items) {
            if (game().get_barn_items_count_by_type_name(part) <= 0)
                continue;
            // A part without an object info counts, but cannot be listed.
            if (const object_info* info = find_info(part))
                result.parts.push_back(info);
            ++count;
        }
        if (count > 0)
            ++contracts_with_parts;
        // A strict comparison keeps the earlier contract on a tie, which makes the order of the
        // factory's contracts significant.
        if (count > best_count) {
            best_count = count;
            result.contract = contract;
        }
    }
    // Tested before completeness: with parts for two contracts stored, even a complete set is not
    // reported as ready.
    if (contracts_with_parts > 1)
        result.state = parts_for_more_than_one;
    else if (result.contract &&
        result.contract->facet<chain_contract>().consume_items.size() == static_cast<std::size_t>(best_count))
        result.state = rocket_ready_for_build;
    return result;
}

// Time in seconds between picking the rocket and the pad being ready; is_delivery_over compares it
// with the server clock.
int get_prepare_rocket_animation_time(const game_object& pad)
{
    return pad.info().type_name == first_research_pad ? first_research_pad_prepare_time : prepare_rocket_animation_time;
}

bool find_in_barn(std::string_view type_name)
{
    const auto& barn = game().barn();
    const auto found = barn.find(type_name);
    // An entry can be present with a count of zero, so finding the name is not enough.
    return found != barn.end() && found->second > 0;
}

bool is_has_quest_tag(const std::vector<std::string>& tags, std::string_view tag)
{
    return std::ranges::find(tags, tag) != tags.end();
}

// Outside the tutorial this needs a rocket that was picked for the pad and whose delivery has
// ended; the tutorial skips both conditions.
bool is_contract_ready_to_launch(const game_object& pad)
{
    if (tutorial_runs())
        return true;
    const launch_pad_state* state = pad_state(pad);
    return state && state->available_contract && is_delivery_over(pad);
}

// Returns the first of the pad's contracts whose rocket is in the barn, or an empty string. A pad
// with a process under way offers nothing, whatever is stored.
std::string get_contract_available_to_launch(const game_object& pad)
{
    if (pad.object_process_state != object_process_state_none)
        return "";
    for (const std::string& contract_name : pad.info().contracts)
        if (const object_info* contract = find_info(contract_name);
            contract && find_in_barn(contract->facet<chain_contract>().launch_rocket))
            return contract_name;
    return "";
}

// Only the first available contract can be launched: with rockets for two contracts in the barn,
// the one listed later is refused.
bool can_launch_contract(const game_object& pad, std::string_view contract)
{
    // The test for an empty name is needed because an empty string is also the answer for no
    // contract, and the two would compare equal.
    return is_contract_ready_to_launch(pad) && !contract.empty() && get_contract_available_to_launch(pad) == contract;
}

// Differs from is_contract_ready_to_launch in not asking for available_contract, so a pad without
// a recorded delivery can still report a contract.
std::string get_contract_ready_to_launch(const game_object& pad)
{
    if (!tutorial_runs() && !is_delivery_over(pad))
        return "";
    return get_contract_available_to_launch(pad);
}

// Starts the delivery on the pad that follows the assembly factory in its route. Without such a
// pad, or without launch state on it, nothing is recorded.
void on_rocket_pick_succes_callback(const game_object& object)
{
    game_object* pad = next_station(object);
    auto* state = pad ? pad->facet<launch_pad_state>() : nullptr;
    if (!state)
        return;
    // The server's time is stored because is_delivery_over measures against the same clock.
    state->start_animation_time = game().get_server_time_sec();
    state->available_contract = true;
}

// A newly stored part can change what the next station is able to build, so its standby image is
// worked out again.
void on_spaceships_part_pick_succes_callback(const game_object& object)
{
    if (const game_object* station = next_station(object))
        station->update_stanby_status_image();
}

// Opens the missions dialog at the given mission, together with the first rocket that flies it. An
// unknown mission leaves the rocket's name empty.
void goto_research_center(const chain_descriptor& chain, std::string_view mission)
{
    const auto centers = field().get_objects_by_quest_tag(chain.research_center_tag);
    const chain_config* config = chain.config();
    if (!config)
        return;
    std::string rocket_name;
    for (const auto& [type_name, rocket] : config->get_rockets()) {
        if (std::ranges::find(rocket.get_missions(), mission) != rocket.get_missions().end()) {
            rocket_name = type_name;
            break;
        }
    }
    // The dialog belongs to the research centre, so without one on the field nothing opens.
    if (!centers.empty())
        show_missions_dialog(chain, rocket_name, mission);
}

// Finds the rocket that the object works towards and opens the dialog on it. The object may be an
// assembly factory or one of the factories that supply its slots.
void show_mission(const chain_descriptor& chain, const game_object& object)
{
    const chain_config* config = chain.config();
    if (!config)
        return;
    const auto& tags = object.info().quest_tags;
    const std::string* factory_tag = nullptr;
    for (const auto& [tag, factory] : config->get_factories()) {
        // A parts factory does not carry the assembly factory's tag, so it is recognised through
        // the slot entries that name it as their source.
        const bool feeds = std::ranges::any_of(factory.get_entries(),
            [&tags](const part_slot_entry& entry) { return is_has_quest_tag(tags, entry.factory_tag); });
        if (is_has_quest_tag(tags, tag) || feeds) {
            factory_tag = &tag;
            break;
        }
    }
    if (factory_tag) {
        for (const object_info* info : framework().object_factory().get_object_info_by_quest_tag(*factory_tag)) {
            for (const std::string& contract_name : info->contracts) {
                const object_info* contract = find_info(contract_name);
                // The first contract that produces something names the rocket; contracts unknown
                // to the game or without a product are passed over.
                if (contract && !contract->facet<chain_contract>().produce_item.empty())
                    return show_missions_dialog(chain, contract->facet<chain_contract>().produce_item, "");
            }
        }
    }
    // Reached when no factory or no producing contract was found; the dialog then opens without a
    // selection.
    show_missions_dialog(chain, "", "");
}

// Picks the chain's image for what the barn allows at this moment. States other than the three
// waiting ones give an empty name.
std::string get_assembly_standby_status_image(const chain_descriptor& chain, const game_object& assembly_factory)
{
    const spaceport_assembly_factory_state state = get_space_rocket_assembly_state(assembly_factory).state;
    conlog("[{}] state is {}", chain.standby_image_log_name, static_cast<int>(state));
    switch (state) {
    case rocket_ready_for_build: return std::string(chain.ready_for_build_image);
    case parts_for_more_than_one: return std::string(chain.parts_for_more_than_one_image);
    case not_all_part_build: return std::string(chain.not_all_part_build_image);
    default: return "";
    }
}

// Returns an empty callback for a type that is not a mission of this chain. Callers test for that
// to try another chain.
callback get_mission_callback(const chain_descriptor& chain, std::string_view type_name)
{
    const chain_config* config = chain.config();
    if (!config || !config->get_mission(type_name))
        return {};
    // The name is copied into a string, since the view's text may be gone when the callback runs,
    // while the chain is held by reference and has to outlive it.
    return [&chain, mission = std::string(type_name)] { goto_research_center(chain, mission); };
}

// Gives no value both for a type that is not one of the chain's missions and for a mission without
// an object info.
std::optional<std::string> get_required_mission_description(const chain_descriptor& chain, std::string_view type_name)
{
    const chain_config* config = chain.config();
    const object_info* mission = config && config->get_mission(type_name) ? find_info(type_name) : nullptr;
    if (!mission)
        return std::nullopt;
    return format_checked(tr("*CitySpaceMissionRequired", "Required completed mission:\n%@"), {mission->description});
}

namespace {

bool is_research_base(const game_object& object)
{
    // Compares addresses, which works only as long as research_base_chain and find_chain hand out
    // the same descriptor object.
    return &chain_of_object(object) == &research_base_chain();
}

callback rocket_pick_callback(const game_object& object)
{
    // The id is kept instead of the object, which may have left the field before the callback
    // runs; in that case nothing happens.
    return [id = object.id()] {
        if (const game_object* found = find_object(id))
            on_rocket_pick_succes_callback(*found);
    };
}

callback part_pick_callback(const game_object& object)
{
    return [id = object.id()] {
        if (const game_object* found = find_object(id))
            on_spaceships_part_pick_succes_callback(*found);
    };
}

callback show_mission_callback(const chain_descriptor& chain, const game_object& object)
{
    return [&chain, id = object.id()] {
        if (const game_object* found = find_object(id))
            show_mission(chain, *found);
    };
}

} // namespace

callback get_rocket_pick_succes_callback(const game_object& assembly_factory)
{
    return rocket_pick_callback(assembly_factory);
}

// Identical to the rocket's callback: the pad is found through the object's own route, so the
// chain makes no difference.
callback get_research_equipment_pick_succes_callback(const game_object& assembly_factory)
{
    return rocket_pick_callback(assembly_factory);
}

callback get_spaceships_part_pick_succes_callback(const game_object& parts_factory)
{
    return part_pick_callback(parts_factory);
}

callback get_research_part_pick_succes_callback(const game_object& parts_factory)
{
    return part_pick_callback(parts_factory);
}

callback get_show_spaceships_mission_callback(const game_object& factory)
{
    return show_mission_callback(spaceport_chain(), factory);
}

callback get_show_research_mission_callback(const game_object& factory)
{
    return show_mission_callback(research_base_chain(), factory);
}

callback get_spaceport_mission_callback(std::string_view type_name)
{
    return get_mission_callback(spaceport_chain(), type_name);
}

callback get_research_base_mission_callback(std::string_view type_name)
{
    return get_mission_callback(research_base_chain(), type_name);
}

std::optional<std::string> get_spaceport_required_mission_description(std::string_view type_name)
{
    return get_required_mission_description(spaceport_chain(), type_name);
}

std::optional<std::string> get_research_base_mission_description(std::string_view type_name)
{
    return get_required_mission_description(research_base_chain(), type_name);
}

std::string get_rocket_assembly_standby_status_image(const game_object& assembly_factory)
{
    return get_assembly_standby_status_image(spaceport_chain(), assembly_factory);
}

std::string get_research_assembly_standby_status_image(const game_object& assembly_factory)
{
    return get_assembly_standby_status_image(research_base_chain(), assembly_factory);
}

void goto_space_research_center(std::string_view mission)
{
    goto_research_center(spaceport_chain(), mission);
}

void goto_research_base_center(std::string_view mission)
{
    goto_research_center(research_base_chain(), mission);
}

void show_spaceships_mission(const game_object& factory)
{
    show_mission(spaceport_chain(), factory);
}

void show_research_mission(const game_object& factory)
{
    show_mission(research_base_chain(), factory);
}

// An assembly factory's pick starts the delivery to the pad, while a pick from any other factory
// refreshes the station it supplies.
callback spaceport_scripting_common::get_pick_succes_callback(game_object& object)
{
    const bool research = is_research_base(object);
    if (object.is_object_type(assembly_factory_kind))
        return research ? get_research_equipment_pick_succes_callback(object) : get_rocket_pick_succes_callback(object);
    return research ? get_research_part_pick_succes_callback(object) : get_spaceships_part_pick_succes_callback(object);
}

std::string spaceport_scripting_common::get_assembly_standby_status_image(game_object& object)
{
    return is_research_base(object) ? get_research_assembly_standby_status_image(object)
                                    : get_rocket_assembly_standby_status_image(object);
}

callback spaceport_scripting_common::get_show_mission_callback(game_object& object)
{
    return is_research_base(object) ? get_show_research_mission_callback(object)
                                    : get_show_spaceships_mission_callback(object);
}

// A type name is asked of the spaceport first.
callback spaceport_scripting_common::get_mission_callback(std::string_view type_name)
{
    // An empty callback means that the spaceport has no such mission, and only then is the
    // research base asked.
    callback spaceport = get_spaceport_mission_callback(type_name);
    return spaceport ? spaceport : get_research_base_mission_callback(type_name);
}

std::optional<std::string> spaceport_scripting_common::get_required_mission_description(std::string_view type_name)
{
    auto spaceport = get_spaceport_required_mission_description(type_name);
    return spaceport ? spaceport : get_research_base_mission_description(type_name);
}

bool spaceport_scripting_common::can_launch(const game_object& pad, std::string_view contract)
{
    return can_launch_contract(pad, contract);
}

// Shows the same locked dialog as the assembly page does, with the chain taken from the factory
// itself.
void spaceport_scripting_common::show_pick_locked(game_object& assembly_factory)
{
    show_dialog(chain_of_object(assembly_factory).assembly_locked_dlg, object_dialog_params{assembly_factory.id()});
}

// Connects this code to the host: the shared rules become the production chain hooks, and both
// research centres get their tables.
void register_scripting_common(engine& host)
{
    register_chain_objects(host);
    // The host creates and keeps the component; the hooks receive only its address, so it has to
    // be added before it is plugged in.
    auto& common = host.add_component<spaceport_scripting_common>();
    host.plug_in<production_chain_hooks>(&common);
    // The building site component is looked up and not added here, so it has to be in the host
    // before this call.
    auto& tables = host.component<city_scriptable_buildingsite>();
    tables.add_table(
        scriptable_space_research_center_buildsite, std::make_unique<research_center_table>(spaceport_chain()));
    tables.add_table(
        scriptable_research_science_center_buildsite, std::make_unique<research_center_table>(research_base_chain()));
}

} // namespace city::spaceport
