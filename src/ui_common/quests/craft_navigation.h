#pragma once

#include "engine/plugged_interface.h"

#include <string_view>

namespace city {

/// How a quest goal leads the player to the craft buildings. The craft hub plugs it in; ask for it with
/// `framework().find_component<craft_navigation>()`, which is null in a game without crafting.
///
/// Each `goto_` closes the windows, moves the camera and opens a window or the shop by itself.
class craft_navigation : public plugged_interface<craft_navigation, "craft_navigation"> {
public:
    /// True when a tutorial quest has started.
    virtual bool start_craft_tutorial() = 0;

    virtual void goto_craft_object_by_quest_tag(std::string_view quest_tag) = 0;
    /// To a factory or shop that is fit for the quest action; to any without one.
    virtual void goto_any_materials_factory(std::string_view object_action = {}) = 0;
    virtual void goto_produce_factory_by_type_name(std::string_view type_name) = 0;
    virtual void goto_produce_factory_by_contract_name(std::string_view contract_type_name) = 0;
    virtual void goto_craft_orders_object() = 0;
    virtual void goto_craft_warehouse_object() = 0;
    virtual void goto_craft_airport_plane_object() = 0;

protected:
    ~craft_navigation() = default;
};

} // namespace city
