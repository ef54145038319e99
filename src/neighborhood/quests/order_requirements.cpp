/*
 * Checks an order against the room and the clan storage: which buildings it would use up, and
 * whether its reward would overflow the limit. Both functions only read the field, the
 * configuration and the manager, so their answers hold just until one of those changes.
 */
#include "neighborhood/quests/order_requirements.h"

#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/neighborhood/clans_config.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "support/containers.h"

namespace city::neighborhood {

std::optional<std::vector<object_id>> order_required_buildings(const game_object& house, std::int64_t data_index)
{
    std::vector<object_id> ids;
    const auto* requirements =
        house.info().facet<neighborhood_order_house_info>().get_orders_configs_list_by_idx(data_index);
    // No configured list means no demand: the empty result still counts as met, unlike nullopt.
    if (!requirements)
        return ids;
    for (const order_requirement& entry : *requirements) {
        const auto found = field().get_objects_by_quest_tag(entry.stage);
        if (static_cast<int>(found.size()) < entry.quantity) {
            vrblog("neighborhood", "slot order {} require {} need {} but has only {}", data_index, entry.stage,
                entry.quantity, found.size());
            return std::nullopt;
        }
        int taken = 0;
        for (const game_object* object : found) {
            if (taken == entry.quantity)
                break;
            // A building picked for an earlier entry cannot serve again, so two entries of one
            // stage need separate buildings.
            if (contains(ids, object->id()))
                continue;
            ids.push_back(object->id());
            ++taken;
        }
        if (taken < entry.quantity) {
            vrblog("neighborhood", "slot order {} require {} need {} but has unique only {}", data_index, entry.stage,
                entry.quantity, taken);
            return std::nullopt;
        }
    }
    return ids;
}

bool order_lacks_barn_space(const order_slot& slot, const neighborhood_manager& manager)
{
    const order_reward* reward = slot.rewards && !slot.rewards->empty() ? &slot.rewards->front() : nullptr;
    // With 95 materials held and a limit of 100, a reward of 5 fits and one of 6 does not.
    return !slot.user_id && reward && !reward->empty() &&
        manager.get_quantity_neighborhood_materials_in_barn() + reward->begin()->second >
        manager.get_neighborhood_max_materials();
}

} // namespace city::neighborhood
