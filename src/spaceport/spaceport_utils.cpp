/*
 * Answers what a chain's windows ask about prototypes, contracts and rewards, and opens those
 * windows. The functions keep no state of their own: they read type infos, field objects, the
 * chain's descriptor and the engine on each call. Missing data gives an empty list, an empty
 * optional or no window, so callers must test the result.
 */
#include "spaceport/spaceport_utils.h"

#include "engine/boosters/production_chain.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game_object.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/model/object_requirements.h"
#include "engine/quests/quests_processor.h"
#include "engine/quests/tutorial.h"
#include "engine/scene/metro_style_dialog.h"
#include "engine/ui/dialog.h"

namespace city::spaceport {
namespace {

// Amounts of different materials are added together without regard to type, so 3 of one and 5 of
// another give 8; an empty list gives 0.
amount sum_of(const item_amounts& amounts)
{
    amount sum = 0;
    for (const auto& [type_name, quantity] : amounts)
        sum += quantity;
    return sum;
}

} // namespace

bool is_build_site(const object_info& info)
{
    return !info.build_site.empty() && info.build_site != "false" && info.build_site != "0";
}

std::vector<std::string> get_requires(const object_info* info)
{
    return info ? info->facet<object_requirements>().buildings : std::vector<std::string>();
}

bool is_require_buildsites(const game_object& object)
{
    // Only the type infos are read, the field is not searched. A name without an info is passed
    // over and cannot make the answer true.
    for (const std::string& type_name : get_requires(&object.info()))
        if (const object_info* required = find_info(type_name); required && is_build_site(*required))
            return true;
    return false;
}

std::vector<game_object*> get_required_prototypes(const std::vector<std::string>& type_names)
{
    std::vector<game_object*> objects;
    // Each name adds at most one object, so the result can be shorter than the list and its
    // indexes need not match.
    for (const std::string& type_name : type_names)
        if (game_object* object = misc_functions::find_object_on_field(type_name))
            objects.push_back(object);
    return objects;
}

void show_metro_style_dialog_with_end_callback(const game_object& object, std::string_view page, callback on_end)
{
    // Without an opened window on_end is dropped and never runs, so nothing essential may wait for
    // it.
    if (const metro_style_window opened = show_metro_style_dialog(object, page))
        opened.set_end_dialog_callback(std::move(on_end));
}

amount get_required_material_count(const game_object& object)
{
    return sum_of(object.info().materials);
}

amount get_collected_material_count(const game_object& object)
{
    return sum_of(object.applied_materials);
}

void show_mission_reward_info_dlg(const chain_descriptor& chain, const std::vector<std::string>& rewards, bool locked)
{
    if (!framework().modules().has(dialog::kind, chain.reward_info_dlg))
        return;
    show_dialog(chain.reward_info_dlg, mission_reward_info_params{rewards, locked});
}

std::optional<amount> get_contract_coins_reward(const chain_descriptor& chain, const object_info* contract)
{
    if (!contract) {
        errlog("{} Contract is nil", chain.utils_log_prefix);
        return std::nullopt;
    }
    const object_states_record* states = contract->get_states_info();
    if (!states) {
        errlog("{} Cant get states info for contract {}", chain.utils_log_prefix, contract->type_name);
        return std::nullopt;
    }
    const drop_actions* first_state = states->get_drop_actions_info_for_first_state();
    if (!first_state) {
        errlog("{} Cant get drop actions for contract {}", chain.utils_log_prefix, contract->type_name);
        return std::nullopt;
    }
    const drop_rolls& rolls = first_state->get_drop_action_rolls("put");
    if (rolls.empty()) {
        errlog("{} Cant get put drop rolls for contract {}", chain.utils_log_prefix, contract->type_name);
        return std::nullopt;
    }
    // Rolls with a non-zero roll value are passed over, and the first coins item in the rest
    // decides. With roll 5 paying 50 coins, then roll 0 paying at least 10, the result is 10.
    for (const vorn_drop_roll_info& roll : rolls) {
        if (roll.roll != 0)
            continue;
        for (const vorn_reward_item& item : roll.items)
            if (item.type_name == "coins")
                return item.min_quantity;
    }
    // The rolls could be read but promise no coins, hence 0; the empty optional is kept for
    // missing data.
    conlog("{} Cant get coins reward for contract {}", chain.utils_log_prefix, contract->type_name);
    return 0;
}

void fire_event(std::string_view event_id, amount count)
{
    framework().tutorial().fire_event(event_id, count);
    framework().quests_processor().fire_event(event_id, count);
}

std::span<const part_slot_entry> get_need_parts_for_assembly_factory(
    const chain_descriptor& chain, std::string_view tag)
{
    // A span only views the factory's entries, so it must not be kept longer than the
    // configuration that holds them.
    const chain_config* config = chain.config();
    const chain_factory* factory = config ? config->get_factory(tag) : nullptr;
    return factory ? std::span<const part_slot_entry>(factory->get_entries()) : std::span<const part_slot_entry>();
}

} // namespace city::spaceport
