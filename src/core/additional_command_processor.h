#pragma once

#include "engine/commands/command.h"
#include "engine/plugged_interface.h"

#include <span>

namespace city {

class engine;

/// Plugged in by the clan quests: counts a command towards their goals and says so in "generated_quests_events".
class generated_quests_command_processing : public plugged_interface<generated_quests_command_processing, "generated_quests_command_processing"> {
public:
    virtual ~generated_quests_command_processing() = default;
    virtual void try_add_generated_quests_processing(vorn_command& command) = 0;
};

/// Plugged in by the neighborhood manager: adds "neighborhood_id" while the player is in the clan's room.
class neighborhood_command_processing : public plugged_interface<neighborhood_command_processing, "neighborhood_command_processing"> {
public:
    virtual ~neighborhood_command_processing() = default;
    virtual void try_add_command_processing(vorn_command& command) = 0;
    virtual void try_add_multi_command_processing(std::span<vorn_command> commands) = 0;
};

/// Enriches a command on its way out: the object's own parameters, then the clan quests, then the clan room.
void command_additional_processing(vorn_command& command);
/// Commands that go out together get the clan room only.
void multi_command_additional_processing(std::span<vorn_command> commands);

void register_additional_command_processor(engine& host);

} // namespace city
