#pragma once

#include "engine/furniture/furniture_workshops.h"

#include <string>
#include <string_view>
#include <vector>

namespace city::furniture {

/// Where the painting workshop stands with its set. Standing by it is 0 or 1, by what the storage holds; the engine's
/// states working and abandoned are 2 and 3.
enum furniture_painting_workshop_state {
    not_all_items_build = 0,
    items_ready_for_sell = 1,
    items_is_being_sold = 2,
    furniture_sold = 3,
};

constexpr std::string_view painting_workshop_tag = "painting_workshop";

/// The set that the painting workshop can prepare now.
struct furniture_prepare_state {
    furniture_painting_workshop_state state = not_all_items_build;
    /// The target's items that the storage holds, in the contract's order.
    std::vector<const object_info*> items;
    /// Null when none of the workshop's contracts is known.
    const object_info* target = nullptr;
};

/// The contract with the most items in the storage is the target; on ties the first in the workshop's order.
furniture_prepare_state get_furniture_prepare_state(const game_object& object);
/// What the painting window's put button sells: the target, once the storage holds its whole set.
bool is_set_ready_for_sale(const game_object& workshop, std::string_view contract);

/// The items that a contract of the painting workshop takes, by type name.
const std::vector<std::string>& get_consume_items(const object_info& contract);

/// 1 for an item of the first furniture workshop, 2 for one of the second, else 0; by its first quest tag.
int workshop_number(const object_info& item);
/// The first item of the list that that workshop makes.
const object_info* find_workshop_item(const std::vector<const object_info*>& items, int workshop);
/// The quest tag of that furniture workshop.
std::string_view workshop_quest_tag(int workshop);

/// The premium price of ending the object's running stage now: what its force command takes.
amount force_price(const game_object& object);

std::string get_furniture_painting_workshop_standby_status_image(const game_object& object);
/// The painting workshop's status image may have changed with the storage.
void on_furniture_workshop_pick_succes_callback();

/// What the engine's furniture buildings ask the feature.
class furniture_scripting_common final : public furniture_scripting_hooks {
public:
    std::string get_furniture_painting_workshop_standby_status_image(game_object& object) override;
    callback get_furniture_workshop_pick_succes_callback(game_object& object) override;
    bool is_painting_put_offered(const game_object& workshop, std::string_view contract) override;
};

} // namespace city::furniture
