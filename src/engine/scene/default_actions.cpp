/*
 * Supplies the scene's standard action handlers and the builders for the pick and put commands.
 * Most handlers turn an action into a server-style command and send it through the scene view;
 * others open a dialog, place an object or run a script. Sending and asking share the same
 * builders, so a dry run judges a command built in the same way as the one that is sent.
 */
#include "engine/scene/default_actions.h"

#include "engine/commands/command.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/model/field.h"
#include "engine/model/object_factory.h"
#include "engine/platform/strings.h"
#include "engine/scene/custom_action.h"
#include "engine/scene/metro_style_dialog.h"
#include "engine/scene/object_dialog_params.h"
#include "engine/scene/scene_view.h"
#include "engine/scene/scriptable_game_object.h"
#include "engine/scene/sound_map.h"
#include "engine/ui/dialog.h"
#include "engine/ui/windows.h"
#include "support/text.h"

namespace city {
namespace {

scene_view_service::action_handler sends(vorn_action action, std::string command_name)
{
    // Captures by value, because the handler is stored in the scene and called after this function
    // has returned.
    return [=](game_object& object, const vorn_action_params&) {
        framework().scene_view().send_action_command(object, action, vorn_command::native(command_name));
    };
}

void put(game_object& object, const vorn_action_params& params)
{
    framework().scene_view().send_action_command(object, action_put, put_action_command(object, params));
}

void create(game_object& sample, const vorn_action_params& params)
{
    // An empty name means another object of the sample's own type. A name that finds no type
    // places nothing.
    if (const object_info* info = params.str_value.empty() ? &sample.info() : find_info(params.str_value))
        framework().scene_view().place_object(*info, params.point);
}

void replace(game_object& object, const vorn_action_params&)
{
    // Everything needed afterwards is read before the command goes out, because the command can
    // change the object's type or remove it. From then on the object is reached by its id, not by
    // the reference.
    const object_id id = object.id();
    const object_info& stage = object.info();
    const bool closes_modals = object.scripting_object().need_close_modals_on_replace();
    const bool selects = object.scripting_object().need_select_on_replace();
    framework().scene_view().send_action_command(object, action_replace, vorn_command::native("replace"));

    // The type's address tells whether the replacement has happened. If the object is gone or
    // still has the same type, the windows and the selection stay as they are.
    const game_object* replaced = find_object(id);
    if (!replaced || &replaced->info() == &stage)
        return;
    if (closes_modals)
        framework().windows().close_all_modals();
    // Looked up again rather than reusing the earlier pointer, since closing the modals may have
    // run other code in between.
    if (game_object* remaining = selects ? find_object(id) : nullptr)
        framework().scene_view().select_object(*remaining);
}

void show_custom_dialog(game_object& object, const vorn_action_params&)
{
    framework().scene_view().reset_selected_object();
    const window opened = create_dialog(object.scripting_object().get_custom_dialog_script());
    // The id has to be set before the modal loop starts. A dialog whose script does not derive
    // from these parameters still opens, but is not told the object.
    if (auto* params = opened.scripting_object<object_dialog_params>())
        params->native_object = object.id();
    opened.do_modal();
}

void show_not_enough_level(game_object& object, const vorn_action_params& params)
{
    // A positive number in the action wins over the type's own level: 12 gives "Available at level
    // 12" in the default text, while 0 falls back to the level of the object's type.
    const std::int64_t level = params.int_value > 0 ? params.int_value : object.info().level;
    city_tooltip_data tooltip;
    tooltip.text = format_checked(tr("*CityAvailableAtLevel", "Available at level %d"), {level});
    object.set_tooltips({tooltip});
}

} // namespace

void default_pick_action(game_object& object, const vorn_action_params& params)
{
    // The contract is looked up before the pick is sent, while the object still has it. Without a
    // known contract the pick goes out with no sound from here.
    if (const object_info* contract = find_info(object.scripting_object().get_contract_id()))
        play_pick_resource_sound(object.info(), contract->produce_material);
    framework().scene_view().send_action_command(object, action_pick, pick_action_command(object, params));
}

vorn_command pick_action_command(const game_object& object, const vorn_action_params& params)
{
    vorn_command pick = vorn_command::native("pick");
    framework().scene_view().add_command_extras(action_pick, object, pick);
    // Coins are sent only when above zero, but a resource depends on its name alone: a named
    // resource with the amount 0 is still sent.
    if (params.coins_to_pick > 0)
        pick.add_param("coins_to_pick", params.coins_to_pick);
    if (!params.resource_name.empty())
        pick.add_param("resources_to_pick", params.resources_to_pick).add_param("resource_name", params.resource_name);
    for (const auto& [name, value] : params.string_map_params)
        pick.add_param(name, value);
    pick.item_id = object.id();
    // Added last, so that an "item_id" already brought by the extras or the string map does not
    // appear twice.
    pick.add_param_without_duplicate("item_id", object.id());
    return pick;
}

rule_verdict ask_pick_action(const game_object& object, const vorn_action_params& params)
{
    return framework().cmd_processor().dry_run(pick_action_command(object, params));
}

vorn_command put_action_command(const game_object& object, const vorn_action_params& params)
{
    const auto& contracts = object.info().contracts;
    // The contract name comes from the first source that has one: `contract_type_name`, then
    // `str_value`, then the type's first contract. With both names empty and contracts "a" and
    // "b", "klass" is "a"; with `str_value` "b" it is "b". A type without contracts sends an empty
    // "klass".
    const std::string& named = params.contract_type_name.empty() ? params.str_value : params.contract_type_name;
    const std::string& contract = named.empty() && !contracts.empty() ? contracts.front() : named;
    vorn_command command = vorn_command::native("put", {{"klass", contract}});
    framework().scene_view().add_command_extras(action_put, object, command);
    command.item_id = object.id();
    command.add_param_without_duplicate("item_id", object.id());
    return command;
}

rule_verdict ask_put_action(const game_object& object, const vorn_action_params& params)
{
    return framework().cmd_processor().dry_run(put_action_command(object, params));
}

void add_default_actions(scene_view_service& scene)
{
    scene.add_action(action_put, put);
    // Shares the handler of a plain put, so the command is sent as `action_put` and gets the
    // extras of that action.
    scene.add_action(action_load_single_contract, put);
    scene.add_action(action_pick, default_pick_action);
    scene.add_action(action_clean, sends(action_clean, "clean"));
    scene.add_action(action_force_contract, sends(action_force_contract, "force_contract"));
    scene.add_action(action_create, create);
    scene.add_action(action_delete, sends(action_delete, "sell"));
    scene.add_action(action_replace, replace);
    scene.add_action(action_run_buff, sends(action_run_buff, "run_buff"));
    scene.add_action(action_send_bus, sends(action_send_bus, "send_bus"));
    scene.add_action(action_show_custom_dialog, show_custom_dialog);
    scene.add_action(action_show_not_enough_level_tooltip, show_not_enough_level);
    scene.add_action(action_show_metro_style, [](game_object& object, const vorn_action_params& params) {
        show_metro_style_dialog(object, params.str_value);
    });
    // Opens the building window directly on its upgrade page, whatever the parameters say.
    scene.add_action(action_choose_material, [](game_object& object, const vorn_action_params&) {
        show_metro_style_dialog(object, metro_style_upgrade_page);
    });
    scene.add_action(action_delayed_command, [](game_object&, const vorn_action_params& params) {
        if (params.delayed_command)
            schedule(*params.delayed_command);
    });
    // A custom script takes its parameter as a string, so the number 3 reaches it as the text of
    // 3.
    scene.add_action(action_custom_script, [](game_object&, const vorn_action_params& params) {
        run_custom_action(params.str_value, to_text(params.int_value));
    });
    scene.add_action(action_custom_logic, [](game_object& object, const vorn_action_params& params) {
        object.scripting_object().process_custom_logic(params);
    });
}

} // namespace city
