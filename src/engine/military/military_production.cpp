/*
 * Adds military production lines to the engine and keeps their products from being picked into a
 * base without room. The room is checked twice: before a pick is sent, where a full base opens a
 * window instead, and again when the command is processed locally, where it is refused. The ids of
 * the bonus buildings travel with the command. Registration ties the line's kind, the key for
 * those ids and the action that opens the production window to the host.
 */
#include "engine/military/military_production.h"

#include "engine/collections/unique_building_controller.h"
#include "engine/commands/command_processor.h"
#include "engine/conveyor/conveyor_commands.h"
#include "engine/conveyor/factory_with_queue.h"
#include "engine/engine.h"
#include "engine/military/military_base.h"
#include "engine/military/military_helper_functions.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/scene/object_classes.h"
#include "engine/scene/scene_view.h"
#include "engine/scene/sound_map.h"
#include "engine/ui/dialog.h"

namespace city {
namespace {

constexpr std::string_view military_line_kind = "vorn_military_line";

// Null when the contract's product is not a known type as well as when no base is found for it.
game_object* find_base_for(const object_info& contract)
{
    const object_info* equipment = find_info(contract.produce_model);
    return equipment ? find_military_base(*equipment) : nullptr;
}

class vorn_military_line final : public vorn_factory_with_queue_base {
    vorn_action get_default_action(vorn_action_params*) override
    {
        // A line with something ready is picked by default; otherwise its production window opens.
        return available_for_pick() ? action_pick : action_show_military_production;
    }

    /// Ready equipment is shown in the bubble first.
    bool is_single_click_action(vorn_action) override { return false; }

    void play_action_sound(vorn_action action, const vorn_action_params&) override
    {
        if (action == action_pick)
            play_pick_resource_sound(info(), info().facet<arms_info>().arms_type);
    }

    void send_pick(int index, const object_info& contract) override
    {
        // Only a base that exists and is full stops the pick here. Without a base the command is
        // still sent, and deliver() is the step that refuses it.
        const game_object* base = find_base_for(contract);
        if (base && military_base(*base).is_full()) {
            show_dialog(military_full_base_dlg_name,
                military_full_base_params{id(), index, &contract, find_info(contract.produce_model), base->id()});
            // Nothing has been sent at this point; the window receives the line, the index and the
            // contract it needs to go on.
            return;
        }
        framework().scene_view().send_action_command(native(), action_pick,
            vorn_military_pick_command(id(), game().room_id, index, contract.type_name, get_military_pick_baff_ids()));
    }

    bool local_proc_pick(const command_params& params, local_state& state, delegate_obj_info& services) override
    {
        // Comes ahead of the base class, so the ids are dealt with before the pick goes on to work
        // on the state.
        require_military_baff_ids(params, action_pick);
        return vorn_factory_with_queue_base::local_proc_pick(params, state, services);
    }

    void deliver(const object_info& contract, local_state& state, delegate_obj_info& services) override
    {
        const game_object* base = find_base_for(contract);
        // fail_as() must not return, because the base is dereferenced below without another check.
        // The test also has to precede the base class's delivery, which would otherwise already
        // have been applied.
        if (!base || military_base(*base).is_full())
            fail_as(refusal_kind::limit_reached, "no base has room for {}", contract.produce_model);
        vorn_factory_with_queue_base::deliver(contract, state, services);
        // The call above is given only the contract, so the base has to be listed as modified
        // here.
        state.add_modified_object_id(base->id());
    }
};

void show_military_production(game_object& object, const vorn_action_params& action)
{
    // An object that makes no equipment gets an empty tag, while its arms type is read from the
    // facet in either case.
    const auto* equipment = military_helper_functions::get_military_equipment_info(object.info());
    framework().scene_view().reset_selected_object();
    show_dialog(military_production_dlg_name,
        military_production_params{.m_object = object.id(),
            .m_active_page = static_cast<int>(action.int_value),
            .m_arms_tag = equipment ? equipment->arms_tag : "",
            .m_arms_type = object.info().facet<arms_info>().arms_type});
}

} // namespace

void show_military_base_buff_info_dlg(const game_object& base)
{
    show_dialog(military_base_baff_info_dlg_name, military_base_baff_info_params{base.id()});
}

std::string get_military_pick_baff_ids()
{
    const unique_building_controller* controller = get_unique_building_controller();
    return controller ? controller->get_military_baff_ids(action_pick) : "";
}

void register_military_production(engine& host)
{
    host.object_classes().add_kind<vorn_military_line>(military_line_kind, factory_with_queue_kind);
    // A pick names the bonus buildings that raise the bases' room only on a military line, as the line sends them.
    host.cmd_processor().add_key_kind("military_bonus_ids",
        bonus_ids_kind("the bonus buildings that raise the room of the bases of the military line that item_id names",
            [](const command_params& params) -> std::optional<std::string> {
                // The key does not apply when the object is not found or is of another kind. For a
                // line, the ids come from the function that send_pick() uses too, so both put them
                // together in the same way.
                const game_object* line = find_named_object(params);
                if (!line || !line->is_object_type(military_line_kind))
                    return std::nullopt;
                return get_military_pick_baff_ids();
            }));
    host.scene_view().add_action(action_show_military_production, show_military_production);
}

} // namespace city
