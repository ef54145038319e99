/*
 * Gives the factories and launch pads of the two production chains their behaviour on top of the
 * common building class. The feature's own answers come through `production_chain_hooks`, looked
 * up at each use, so the objects cope with its absence. A launch is checked in `local_proc_put`,
 * carried out in `city_local_proc_put`, which records its result in the pad, and shown by the
 * callback from `get_action_succes_callback`, which reads that record. `register_chain_objects`
 * has to run before the engine can know these kinds.
 */
#include "engine/spaceport/chain_objects.h"

#include "engine/boosters/production_chain.h"
#include "engine/commands/command.h"
#include "engine/commands/local_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/effects.h"
#include "engine/research/research_competition_windows.h"
#include "engine/scene/object_classes.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"
#include "support/error.h"

namespace city {
namespace {

constexpr std::string_view chain_factory_kind = "city_chain_factory_base";
constexpr std::string_view assembly_factory_kind = "city_assembly_factory_base";
constexpr std::string_view launch_pad_kind = "city_launch_pad_base";

/// The launch has drawn the mission, which it unlocks; the game's journal locks it again should the launch be
/// refused.
void unlock_mission(const std::string& name)
{
    // An unlocker that is already set is left alone, so accomplishing the same mission twice
    // writes nothing the second time.
    if (!game().get_unlocker(name))
        game().set_unlocker(name, true);
}

} // namespace

production_chain_hooks* find_production_chain_hooks()
{
    return framework().find_component<production_chain_hooks>();
}

const chain_config* chain_of(const object_info& info)
{
    const std::string& name = info.facet<chain_factory_info>().config_name;
    if (name == spaceport_config::section)
        return get_spaceport_config();
    // A name that is neither section gives null, so callers check the result before they use it.
    return name == research_base_config::section ? get_research_base_config() : nullptr;
}

void launch_pad_state::parse(game_object&, const state_node& node)
{
    start_animation_time = node.get_integer("start_animation_time");
    // Stored as 1 or 0; any other nonzero number also reads as true.
    available_contract = node.get_integer("available_contract") != 0;
}

void launch_pad_state::store(const game_object&, state_node& node) const
{
    node.set_attribute("start_animation_time", start_animation_time)
        .set_attribute("available_contract", available_contract ? 1 : 0);
}

callback city_chain_factory_base::get_action_succes_callback(vorn_action action)
{
    production_chain_hooks* hooks = find_production_chain_hooks();
    if (action != action_pick || !hooks)
        return vorn_building_base::get_action_succes_callback(action);
    return hooks->get_pick_succes_callback(native());
}

std::string city_assembly_factory_base::get_status_image_path_impl(int subobject)
{
    production_chain_hooks* hooks = find_production_chain_hooks();
    if (native().object_state != object_state_standby || !hooks)
        return city_chain_factory_base::get_status_image_path_impl(subobject);
    return hooks->get_assembly_standby_status_image(native());
}

const object_info* city_assembly_factory_base::contract_short_of_slot()
{
    // Null covers three cases: no rocket is ready, its contract id has no info, or the slot item
    // is in the storage. Callers can therefore treat null as "nothing stands in the way of the
    // pick".
    const object_info* contract = available_for_pick() ? find_info(get_contract_id()) : nullptr;
    return contract && !contract->facet<chain_contract>().stores_production_slot() ? contract : nullptr;
}

bool city_assembly_factory_base::preprocess_action(vorn_action action, const vorn_action_params& params)
{
    if (action != action_pick || !contract_short_of_slot())
        return city_chain_factory_base::preprocess_action(action, params);
    // The pick stops here with or without the hooks; without them it just shows no dialog.
    if (production_chain_hooks* hooks = find_production_chain_hooks())
        hooks->show_pick_locked(native());
    return false;
}

bool city_assembly_factory_base::local_proc_pick(
    const command_params& params, local_state& state, delegate_obj_info& services)
{
    // The same test as in `preprocess_action`, made again where the command is carried out, so
    // that a pick which did not come through there is refused as well. It precedes the base call,
    // which does the picking.
    if (const object_info* contract = contract_short_of_slot())
        fail_as(refusal_kind::items_short, "object {} picks {} only with {} in the storage", id(), contract->type_name,
            contract->facet<chain_contract>().production_slot);
    return city_chain_factory_base::local_proc_pick(params, state, services);
}

vorn_action city_launch_pad_base::get_default_action(vorn_action_params* params)
{
    return available_for_pick() ? vorn_building_base::get_default_action(params) : action_nop;
}

bool city_launch_pad_base::local_proc_put(const command_params& params, local_state& state, delegate_obj_info& services)
{
    const std::string contract = params.text("klass");
    production_chain_hooks* hooks = find_production_chain_hooks();
    // Checked before the base class handles the launch. Without the hooks nothing can confirm that
    // a rocket is ready, so every launch is refused.
    if (!hooks || !hooks->can_launch(native(), contract))
        fail("pad {} has no {} ready to launch", id(), contract);
    return vorn_building_base::local_proc_put(params, state, services);
}

void city_launch_pad_base::city_local_proc_put(
    const command_params& params, local_state& state, delegate_obj_info& services)
{
    launch_result result;
    result.contract_name = params.text("klass");
    const object_info* contract = find_info(result.contract_name);
    if (contract)
        result.rewards = check_drop_rolls_all_rewards(contract->get_drop_action_rolls("put"));
    // Drops that rolled nothing are taken out here, before the mission's rewards are added, so the
    // result window does not list them.
    std::erase_if(result.rewards, [](const auto& reward) { return reward.second <= 0; });

    const chain_config* chain = chain_of(info());
    const rocket_config* rocket = chain ? chain->get_rocket_by_contract(result.contract_name) : nullptr;
    objects_checks& checks = services.get_objects_checks();
    const double draw = static_cast<double>(checks.random_integer(1, 100));
    double reach = 0;
    // Gives the loop an empty list to walk when the contract belongs to no rocket or the pad to no
    // chain; inside the loop `chain` is therefore never null.
    static const std::vector<std::string> no_missions;
    for (const std::string& name : rocket ? rocket->get_missions() : no_missions) {
        const mission_config* mission = chain->get_mission(name);
        // Each mission owns the stretch of 1 to 100 that follows the one before it. With chances
        // of 30 and 20, a draw of 42 passes over the first (42 > 30) and hits the second (42 <=
        // 50), while 51 or more accomplishes none. A name without a configuration is skipped
        // before `reach` grows, so it takes up no stretch.
        if (!mission || draw > (reach += mission->get_percent()))
            continue;
        result.mission = name;
        result.rewards[name] = 1;
        unlock_mission(name);
        const drop_check check = checks.get_drop_check(state);
        for (const auto& [item, quantity] : mission->get_rewards()) {
            if (!checks.apply_drop_item(item, quantity, check))
                fail("the reward {} of the mission {} cannot be given", item, name);
            result.rewards[item] += quantity;
        }
        // Needed because `reach` only grows: a draw of 12 that hit the first mission at 30 would
        // also pass the test for the second at 50.
        break;
    }
    // The rocket has left the pad.
    if (auto* pad = native().facet<launch_pad_state>())
        pad->available_contract = false;
    // Recorded last, when the result is complete; the window's callback reads it from the pad
    // later.
    m_last_launch.set(std::move(result));
}

callback city_launch_pad_base::get_action_succes_callback(vorn_action action)
{
    if (action == action_fake_put)
        return [id = native().id()] { effects().follow_up_launch(id); };
    if (action != action_put)
        return vorn_building_base::get_action_succes_callback(action);
    // Holds the id and not the pad, since the pad may be gone by the time this runs; then nothing
    // is shown. The result is read at that time too, so it is that of the latest launch.
    return [id = native().id()] {
        const game_object* pad = find_object(id);
        const auto* script = pad ? dynamic_cast<const city_launch_pad_base*>(&pad->scripting_object()) : nullptr;
        if (!script)
            return;
        const bool research = script->get_mechanics_type() == research_base_mechanics;
        const std::string_view dialog = research ? research_mission_complete_dlg_name : space_mission_complete_dlg_name;
        auto [prepare_start_rocket, start_rocket] = script->get_rocket_start_functions();
        mission_complete_params params{.rewards = script->last_launch().rewards,
            .contract_name = script->last_launch().contract_name,
            .type_name = research ? pad->info().type_name : "",
            .prepare_start_rocket = std::move(prepare_start_rocket),
            .start_rocket = std::move(start_rocket)};
        // The dialog is a module that may not be present; the launch stands all the same and
        // leaves a line in the log.
        if (framework().modules().has(dialog::kind, dialog))
            show_dialog(dialog, std::move(params));
        else
            trace("launch {} without {}", params.contract_name, dialog);
    };
}

void city_launch_pad_base::prepare_rocket()
{
    effects().prepare_rocket(native(), m_last_launch->contract_name);
}

std::pair<callback, callback> city_launch_pad_base::get_rocket_start_functions() const
{
    // The view refers to a string literal and the callbacks hold nothing of the pad, so they can
    // outlive it.
    const std::string_view rocket = get_mechanics_type() == research_base_mechanics ? "research_base" : "spaceport";
    return {[rocket] { effects().prepare_start_rocket(rocket); }, [rocket] { effects().start_rocket(rocket); }};
}

std::string city_launch_pad_base::get_mechanics_type() const
{
    // Every configuration name but the research base's counts as the spaceport, even one for which
    // `chain_of` gives null.
    return std::string(info().facet<chain_factory_info>().config_name == research_base_config::section
            ? research_base_mechanics
            : spaceport_mechanics);
}

std::int64_t city_launch_pad_base::start_animation_time() const
{
    const auto* state = native().facet<launch_pad_state>();
    return state ? state->start_animation_time : 0;
}

bool city_launch_pad_base::available_contract() const
{
    const auto* state = native().facet<launch_pad_state>();
    return state && state->available_contract;
}

void register_chain_objects(engine& host)
{
    auto& classes = host.object_classes();
    classes.add_kind<city_chain_factory_base>(chain_factory_kind, "vorn_building_base");
    // Names the chain factory as its parent kind, matching the C++ inheritance; the launch pad
    // below descends straight from the common building and so has none of the chain factory's pick
    // handling.
    classes.add_kind<city_assembly_factory_base>(assembly_factory_kind, chain_factory_kind);
    classes.add_kind<city_launch_pad_base>(launch_pad_kind, "vorn_building_base");
    host.scene_view().add_action(
        action_show_choose_launch_spaceport_dlg, [](game_object& pad, const vorn_action_params&) {
            show_dialog(research_competition_launch_dlg_name, research_competition_launch_dlg_params{pad.id()});
        });
    // The test covers kinds derived from the launch pad as well. It keeps a reference to
    // `classes`, which must live as long as the field can call it.
    host.game().get_field().add_facet<launch_pad_state>(
        [&classes](const object_info& info) { return classes.is_kind_of(info.kind, launch_pad_kind); });
    // A mission of a production chain names itself, and leads to where it is flown.
    host.dialogs().add_requirement_note([](const window& shown, std::string_view name) {
        // Looked up for each note, not once at registration, so hooks plugged in later are found.
        production_chain_hooks* chains = find_production_chain_hooks();
        if (!chains)
            return;
        if (const auto description = chains->get_required_mission_description(name))
            shown.child("description").set_caption(*description);
        // An empty callback means that the name is no mission of a chain, and the button stays as
        // it was.
        if (callback go_to = chains->get_mission_callback(name))
            shown.child("goto_button").show().set_action([shown, go_to = std::move(go_to)] {
                // The requirement window closes before `go_to` leads elsewhere. The action owns a
                // copy of `shown`, because the reference is only good during this call.
                shown.end_dialog();
                go_to();
            });
    });
}

} // namespace city
