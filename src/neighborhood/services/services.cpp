/*
 * Lookups that give the rest of the neighborhood code its services by interface type. Each call
 * asks the framework's components afresh and keeps no pointer here, so a service plugged in or
 * taken out later is seen by the next call. The result is handed on as found, and callers must be
 * ready for null.
 */
#include "engine/engine.h"
#include "engine/log.h"
#include "neighborhood/services/chat_service.h"
#include "neighborhood/services/clan_competitions_service.h"
#include "neighborhood/services/emblem_service.h"
#include "neighborhood/services/player_info_service.h"
#include "neighborhood/services/quests_services.h"
#include "neighborhood/services/room_services.h"

namespace city::neighborhood {

chat_service* chat()
{
    return framework().find_component<chat_service>();
}

generated_quests_service* generated_quests()
{
    return framework().find_component<generated_quests_service>();
}

order_slots_service* order_slots()
{
    return framework().find_component<order_slots_service>();
}

room_building_service* room_buildings()
{
    return framework().find_component<room_building_service>();
}

room_top_panel_service* room_top_panel()
{
    return framework().find_component<room_top_panel_service>();
}

emblem_model_service* emblem_model()
{
    return framework().find_component<emblem_model_service>();
}

clans_competitions_service* get_clans_competitions_manager()
{
    // Unlike the other lookups, this one logs an error when the component is absent; the null
    // still goes back to the caller.
    auto* manager = framework().find_component<clans_competitions_service>();
    if (!manager)
        errlog("[clans_competitions_utils:get_clans_competitions_manager] clans_competitions_manager is nil");
    return manager;
}

player_info_service* player_infos()
{
    return framework().find_component<player_info_service>();
}

} // namespace city::neighborhood
