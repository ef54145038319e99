/*
 * Collects the current amounts of the resources that a contract's product uses up, read from the
 * game on each call.
 */
#include "craft/shed/shed_room.h"

#include "engine/model/game.h"
#include "engine/model/object_factory.h"

namespace city::craft {

std::vector<amount> free_room_for(const object_info& contract)
{
    const object_info* product = find_info(contract.produce_material);
    if (!product || contract.tutorial)
        return {};

    std::vector<amount> room;
    for (const item_amounts& resources : product->additional_drop) {
        for (const auto& [name, change] : resources) {
            // Only negative changes take up room: with -2 of one resource and +3 of another, just
            // the first one's amount is listed.
            if (change < 0)
                room.push_back(game().get_resource(name));
        }
    }
    return room;
}

} // namespace city::craft
