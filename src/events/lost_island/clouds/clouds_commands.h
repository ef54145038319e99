#pragma once

#include "engine/commands/command.h"

#include <cstdint>
#include <string_view>

namespace city::lost_island {

/// "cloud_generate": a cloud with the reward at `reward_index` of the room section, in slot `cloud_index`.
vorn_scriptable_command create_cloud_generate_cmd(
    std::string_view cloud_config_ver, std::int64_t cloud_index, std::int64_t reward_index);
/// "cloud_pick": picks the cloud of the slot, made under `cloud_ver`, and grants its reward.
vorn_scriptable_command create_cloud_pick_cmd(
    std::int64_t cloud_index, std::string_view cloud_config_ver, std::string_view cloud_ver);

/// Register the local processing; neither runs on a friend's field.
void cloud_generate_cmd_init();
void cloud_pick_cmd_init();

} // namespace city::lost_island
