/*
 * Adds data to commands through two hooks of the command processor, which
 * register_additional_command_processor sets on the engine it is given. A single command passes
 * through three steps, a group through one. The quests and neighborhood steps are components
 * looked up at each call, so either is skipped while nothing provides it.
 */
#include "core/additional_command_processor.h"

#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/model/game_object.h"
#include "support/containers.h"

namespace city {
namespace {

constexpr std::string_view commands_with_object_params[] = {
    "pick",
    "apply",
    "buy_all_materials",
    "apply_item_from_barn",
    "clean",
    "multi_pick_object",
};

void add_object_params(vorn_command& command)
{
    // Commands that are not in the list get no object parameters, even if their own parameters
    // name an object.
    if (!contains(commands_with_object_params, command.get_command_name()))
        return;
    // A listed command whose object is not found goes on without the extra parameters.
    if (const game_object* object = find_named_object(command.get_params()))
        object->add_object_specific_params(command);
}

} // namespace

void command_additional_processing(vorn_command& command)
{
    add_object_params(command);
    if (auto* quests = framework().find_component<generated_quests_command_processing>())
        quests->try_add_generated_quests_processing(command);
    if (auto* neighborhood = framework().find_component<neighborhood_command_processing>())
        neighborhood->try_add_command_processing(command);
}

void multi_command_additional_processing(std::span<vorn_command> commands)
{
    if (auto* neighborhood = framework().find_component<neighborhood_command_processing>())
        neighborhood->try_add_multi_command_processing(commands);
}

void register_additional_command_processor(engine& host)
{
    command_hooks& hooks = host.cmd_processor().hooks;
    hooks.command_additional_processing = command_additional_processing;
    hooks.multi_command_additional_processing = multi_command_additional_processing;
}

} // namespace city
