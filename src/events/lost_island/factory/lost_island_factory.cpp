/*
 * Defines the island's factory as a set of names and two overrides on top of the shared event
 * factory. The constructor hands the base its bubble, upgrade panel, sound and ready status, and
 * registration adds modules under the same bubble and panel names. A pick command is checked
 * against the local state here, while the queue itself is left to `pick_ready_contract`. The
 * success callback works from a contract's type id alone: it looks up the tool, shows the gains
 * and fires an event.
 */
#include "events/lost_island/factory/lost_island_factory.h"

#include "competitions/event_parts/event_factory_bubble.h"
#include "competitions/event_parts/event_factory_upgrade.h"
#include "competitions/event_parts/event_tools_production.h"
#include "core/ui_animations.h"
#include "core/ui_utils.h"
#include "engine/commands/local_state.h"
#include "engine/conveyor/contract_queue.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/platform/formats.h"
#include "engine/scene/object_classes.h"

namespace city::lost_island {
namespace {

// Both names serve as module key and as layout name, so a change here needs a layout of the same
// name.
constexpr std::string_view bubble_name = "lost_island_factory_bubble";
constexpr std::string_view upgrade_name = "lost_island_factory_upgrade";

// Always false, so that a check can log and refuse in one return; `pick_ready_contract` gets it
// too, for the same log prefix.
bool refuse(std::string_view reason)
{
    conlog("[lost_island_factory] local_proc_pick: {}", reason);
    return false;
}

} // namespace

lost_island_factory::lost_island_factory()
    : event_factory({.name = factory_class_name,
          .bubble = bubble_name,
          .upgrade_panel = upgrade_name,
          .pick_sound = "new_snowville_leisure_clean",
          .ready_status = [](const object_info&) { return std::string("status_factory_ready"); }})
{
}

bool lost_island_factory::local_proc_pick(const command_params& params, local_state& state, delegate_obj_info& services)
{
    // A missing index is refused outright, while a missing item id becomes 0 and is left to the
    // object lookup.
    const std::optional<std::int64_t> index = params.find_integer("index");
    if (!index)
        return refuse("queue_index is null");
    const std::int64_t item_id = params.find_integer("item_id").value_or(0);
    game_object* factory = state.get_game_object_by_id(item_id);
    if (!factory)
        return refuse(fmt::format("can't get object {}", item_id));
    // An object without a contract queue is not refused here: it goes on with an empty list.
    contract_list queue = factory->facet<contract_queue>() ? get_contract_queue(*factory) : contract_list{};
    return pick_ready_contract(*factory, std::move(queue), *index, state, services, refuse);
}

void lost_island_factory::action_pick_succes_callback(object_type_id contract_id)
{
    conlog("[lost_island_factory] action_pick_succes_callback: contract id {}", contract_id);
    const auto& infos = framework().object_factory();
    const object_info* contract = infos.get_object_info_by_type_id(contract_id);
    // An unknown contract leaves the tool null as well, so the one check below covers both
    // lookups.
    const object_info* tool = contract ? infos.get_object_info_by_type_name(contract->produce_model) : nullptr;
    if (!tool)
        return;
    std::vector<ui_utils::custom_tooltip> tooltips;
    // With 5 experience two tooltips drop, "+ 5" first; with 0 only the tool's.
    if (contract->exp > 0)
        tooltips.push_back({"+ " + framework().formats().format_digit_grouping(contract->exp), "icon_exp_pl"});
    tooltips.push_back({"+ 1 " + tool->description, contract->produce_model + "_popup"});
    native().set_tooltips({});
    ui_utils::drop_custom_tooltips(tooltips, screen_centre_of(native()));
    // The event carries the factory object's id, not the contract's.
    framework().notify_center().fire_event(event_parts::complete_tool_creation_event, call_async, native().id());
}

void register_lost_island_factory(engine& host)
{
    using namespace event_parts;
    host.object_classes().add_class<lost_island_factory>(factory_class_name);
    auto& modules = host.modules();
    modules.add<event_factory_bubble>(
        bubble_name, event_factory_bubble_style{.layout = bubble_name, .log_name = "lost_island_factory_bubble"});
    modules.add<event_tools_production_page>("lost_island_factory_production_dlg",
        event_production_style{.layout = "lost_island_factory_production_dlg",
            .contract_cell = "lost_island_factory_contract_cell",
            .active_contract_cell = "lost_island_factory_active_contract_cell",
            .contracts_visible_count = 3,
            .marks_checked_object = false,
            .required_by_progress_text = false,
            .force_product = "*CityBuyForceContractForTarvbucks",
            .force_product_default = "force contract"},
        "lost_island_tools_info");
    modules.add<event_factory_upgrade>(upgrade_name, event_upgrade_style{.layout = upgrade_name, .name = upgrade_name});
}

} // namespace city::lost_island
