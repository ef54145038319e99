#pragma once

#include "engine/model/game_object.h"
#include "engine/ui/barn_animation.h"

#include <string>
#include <vector>

namespace city {

/// The centre of the object on the screen, as a selection sees it.
vector2 screen_centre_of(const game_object& object);

/// What a field object shows over itself when its product is picked: the contract's experience, if any, and one of
/// the product.
std::vector<city_tooltip_data> pick_tooltips(const object_info& contract, const object_info& product);

/// Pictures that fly from a field object's centre into the storage, over the desktop.
class field_reward_flight {
public:
    void fly(const game_object& from, std::vector<std::string> pictures);

private:
    city_barn_animation_impl m_animator;
};

} // namespace city
