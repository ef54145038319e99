#include "neighborhood/chest_bank/register.h"

#include "engine/engine.h"
#include "neighborhood/chest_bank/chest_bank_commands.h"
#include "neighborhood/chest_bank/chest_bank_manager.h"

namespace city::chest_bank {

void register_chest_bank(engine& host)
{
    auto& manager = host.add_component<chest_bank_manager>();
    manager.on_init_script(host);
    get_lua_mechanics_manager().add_manager(chest_bank_mechanics, manager);
    chest_bank_commands::register_take_rewards_command();
}

} // namespace city::chest_bank
