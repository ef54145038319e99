#include "neighborhood/commands/neighborhood_local_checks.h"

#include "engine/engine.h"
#include "engine/model/object_factory.h"
#include "engine/neighborhood/clans_config.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"

namespace city::neighborhood::local_checks {

const std::string& require_text(const command_params& params, std::string_view name, std::string_view message)
{
    const std::string* value = params.find(name);
    if (!value)
        fail("{}", message);
    return *value;
}

std::int64_t require_number(const command_params& params, std::string_view name, std::string_view message)
{
    const std::optional<std::int64_t> value = params.find_integer(name);
    if (!value)
        fail("{}", message);
    return *value;
}

neighborhood_manager& require_manager()
{
    neighborhood_manager* manager = neighborhood_utils::get_neighborhood_manager();
    if (!manager)
        fail("can't get neighborhood_manager");
    return *manager;
}

const clans_config& require_clans_config(delegate_obj_info& services)
{
    const clans_config* config = services.get_object_info_provider().config<clans_config>();
    if (!config)
        fail("can't get clans_config");
    return *config;
}

void require_own_clan(const neighborhood_manager& manager, const command_params& params, std::string_view command,
    std::string_view no_clan)
{
    if (!manager.has_own_neighborhood()) {
        if (!no_clan.empty())
            fail("{}", no_clan);
        fail("[{}] the player has no neighborhood", command);
    }
    if (const std::string* named = params.find("neighborhood_id"); named && *named != *manager.get_neighborhood_id())
        fail("[{}] wrong neighborhood: {} / {}", command, *named, *manager.get_neighborhood_id());
}

} // namespace city::neighborhood::local_checks
