/*
 * Runs an event factory on the field: its status picture, its answer to a tap, its sounds and the
 * pick of a finished product from its contract queue. A pick has two sides: local_proc_pick checks
 * the command and changes the state, while get_action_succes_callback2 prepares the tooltips and
 * the flight that show the result. Both read the queue position from the command's "index"
 * parameter. The checks run before the first change, so a refused pick leaves the queue as it was
 * and fires no quest events. The style supplies what differs between events.
 */
#include "competitions/event_parts/event_factory.h"

#include "core/city_utils.h"
#include "engine/commands/local_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/platform/formats.h"
#include "engine/platform/sound.h"
#include "engine/quests/quests_processor.h"
#include "engine/quests/tutorial.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/windows.h"
#include "support/containers.h"
#include "ui_common/conveyor/conveyor_line.h"

namespace city::event_parts {
namespace {

// Used for the log text of a refused pick; a value outside the three known states gives an empty
// string.
std::string_view state_name(queue_contract_state state)
{
    switch (state) {
    case queue_contract_state::new_: return "new";
    case queue_contract_state::work: return "work";
    case queue_contract_state::ready: return "ready";
    }
    return "";
}

} // namespace

std::string event_factory::get_status_image_path_impl(int /*subobject*/)
{
    const game_object& object = native();
    // The abandoned state stands for a finished product that waits to be taken: get_default_action
    // answers a tap in the same state with a pick.
    if (object.object_state == object_state_abandoned)
        return m_style.ready_status ? m_style.ready_status(info()) : "status_factory_ready";
    if (object.object_state == object_state_standby && misc_functions::object_has_avaliable_contracts(object))
        return "status_standby";
    return "";
}

void event_factory::clone(game_object& dst)
{
    set_contract_queue(dst, get_contract_queue(native()));
}

vorn_action event_factory::get_default_action(vorn_action_params* /*params*/)
{
    const game_object& object = native();
    // Tested before the object state, so a factory with a process under way does not answer a tap
    // even when its product is ready.
    if (object.object_process_state != object_process_state_none)
        return action_non;
    if (object.object_state == object_state_abandoned) {
        if (m_style.logs_tap_pick)
            conlog("[{}] get_default_action : action_pick", m_style.name);
        return action_pick;
    }
    return action_show_metro_style;
}

bool event_factory::fill_bubble_content_me(bubble_descriptor& bubble)
{
    bubble.lua_script_name = std::string(m_style.bubble);
    return true;
}

callback event_factory::get_action_succes_callback2(
    vorn_action action, const vorn_command& command, game_object& object)
{
    // The queue is read now and only the contract's id goes into the callback, so the callback
    // does not need the contract to be in the queue still; give_pick erases it.
    const contract_list queue = get_contract_queue(object);
    if (action != action_pick || queue.empty())
        return {};
    // The contract that the pick names, so that what is shown is what was given.
    const auto index = command.get_params().find_integer("index");
    // Without an index, or with one that finds no entry, the front contract is shown; the empty
    // queue has been ruled out above.
    const queued_contract* named = index ? element_at(queue, *index) : nullptr;
    return guard([this, contract = (named ? *named : queue.front()).id] { action_pick_succes_callback(contract); });
}

void event_factory::play_action_sound(vorn_action action, const vorn_action_params& params)
{
    // With no pick sound in the style, the base class handles the sounds of all actions.
    if (m_style.pick_sound.empty())
        return vorn_factory_with_queue_base::play_action_sound(action, params);
    if (action == action_pick)
        framework().sound().play_mp3_sample(m_style.pick_sound);
}

void event_factory::action_pick_succes_callback(object_type_id contract_id)
{
    conlog("[{}] action_pick_succes_callback: contract id {}", m_style.name, contract_id);
    // This part is display only: if no contract with a product comes back, it ends without
    // tooltips or a flight, and the queue is not touched.
    const auto picked = conveyor::with_product(find_info(contract_id));
    if (!picked)
        return;
    native().set_tooltips(pick_tooltips(picked->contract, picked->product));
    m_flight.fly(native(), {picked->product.shop_image_path});
}

// Returns false in every case, so a check can log its reason and refuse the pick in one return
// statement.
bool event_factory::refuse_pick(std::string_view reason) const
{
    conlog("[{}] local_proc_pick: {}", m_style.name, reason);
    return false;
}

bool event_factory::local_proc_pick(const command_params& params, local_state& state, delegate_obj_info& services)
{
    // A missing item_id becomes 0 and is then looked up like any other id; the pick is refused if
    // no object is found.
    const std::int64_t item_id = params.find_integer("item_id").value_or(0);
    game_object* factory = state.get_game_object_by_id(item_id);
    if (!factory)
        return refuse_pick(fmt::format("can't get object {}", item_id));
    if (!factory->facet<contract_queue>())
        return refuse_pick("can't get contract states (value is nill)");
    contract_list queue = get_contract_queue(*factory);
    const std::optional<std::int64_t> index = params.find_integer("index");
    if (!index)
        return refuse_pick("not found index in params");
    // pick_ready_contract is static and has no style to log with, so the lambda lends it this
    // object's refuse_pick, which puts the style's name in the log line.
    return pick_ready_contract(*factory, std::move(queue), *index, state, services,
        [this](std::string_view reason) { return refuse_pick(reason); });
}

bool event_factory::pick_ready_contract(game_object& factory, contract_list queue, std::int64_t index,
    local_state& state, delegate_obj_info& services, const std::function<bool(std::string_view)>& refuse)
{
    // In a queue of three contracts the indexes 0 to 2 pass, while -1 and 3 are refused. give_pick
    // relies on this test.
    if (index < 0 || index >= std::ssize(queue))
        return refuse(fmt::format("wrong index {}", index));
    const queued_contract picked = queue[index];
    if (picked.state != queue_contract_state::ready)
        return refuse(fmt::format("wrong contract state index{}, state {}", index, state_name(picked.state)));
    const object_info_provider& infos = services.get_object_info_provider();
    const object_info* contract = infos.get_object_info_by_type_id(picked.id);
    if (!contract)
        return refuse(fmt::format("can't get contract info{}", picked.id));
    const object_info* product = infos.get_object_info_by_type_name(contract->produce_model);
    if (!product)
        return refuse(fmt::format("can't get produce_model info{}", contract->produce_model));

    give_pick(factory, std::move(queue), index, *contract, *product, state, services);
    return true;
}

void event_factory::give_pick(game_object& factory, contract_list queue, std::int64_t index,
    const object_info& contract, const object_info& product, local_state& state, delegate_obj_info& services)
{
    const object_info_provider& infos = services.get_object_info_provider();
    if (const drop_rolls& rolls = contract.get_drop_action_rolls("pick"); !rolls.empty())
        services.get_objects_checks().apply_drop_rolls(rolls, services.get_objects_checks().get_drop_check(state));
    // The erase has no range check of its own. The queue here is this call's own copy, so the
    // factory changes only when the next line stores it; contract and product refer to object
    // infos, not to queue entries, and stay valid.
    queue.erase(queue.begin() + index);
    set_contract_queue(factory, std::move(queue));

    // The contract's tags come first, then the product's. With contract tags {a, b} and product
    // tags {b}, the events are a:pick, b:pick and b:pick again: a tag in both lists fires twice.
    std::vector<std::string> tags = contract.quest_tags;
    tags.insert(tags.end(), product.quest_tags.begin(), product.quest_tags.end());
    for (const std::string& tag : tags) {
        framework().tutorial().fire_event(tag + ":pick", 1);
        framework().quests_processor().fire_event(tag + ":pick", 1);
    }
    // Besides the tags, the factory's own superclass counts for quests, but this event does not go
    // to the tutorial. It is left out when the provider has no info for the factory's type.
    if (const object_info* own = infos.get_object_info_by_type_id(factory.info().type_id))
        framework().quests_processor().fire_event(own->superclass_name + ":pick", 1);
    state.add_modified_object_id(factory.id());
    state.update_modify_flag(vorn_country_update_flag_field);
    state.update_modify_flag(vorn_city_update_flag_country);
    // Comes last, after the drop rolls, the queue change and the modify flags, so the level is
    // worked out on the state that the pick leaves behind.
    services.get_objects_checks().update_level(state);
}

} // namespace city::event_parts
