/*
 * Keeps the units that a factory's trip took along as a facet of the object, and reads the
 * factory's part of a contract. Registration adds the object class first and then gives the facet
 * to each object whose kind is, or derives from, that class.
 */
#include "engine/workshops/room_resource_factory.h"

#include "engine/engine.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/state_node.h"
#include "engine/scene/object_classes.h"

namespace city {

void room_resource_factory_state::parse(game_object&, const state_node& node)
{
    // A negative stored count is raised to 0: -3 loads as 0, while 12 stays 12.
    quantity_sent = std::max<amount>(node.get_integer("quantity_sent"), 0);
}

void room_resource_factory_state::store(const game_object&, state_node& node) const
{
    node.set_attribute("quantity_sent", quantity_sent);
}

room_resource_contract_info::room_resource_contract_info(json_view source)
    : consumable_resource(source["consumable_resource"].text())
{
    const json_view options = source["gui_options"]["popup_options"];
    for (std::string_view name : {"accumulate_icon", "production_icon"})
        popup_options[std::string(name)] = options[name].text();
}

amount city_room_resource_factory_base::quantity_sent(const game_object& object)
{
    const auto* trip = object.facet<room_resource_factory_state>();
    return trip ? trip->quantity_sent : 0;
}

void city_room_resource_factory_base::set_quantity_sent(game_object& object, amount quantity)
{
    // For an object without the facet the quantity is dropped silently.
    if (auto* trip = object.facet<room_resource_factory_state>())
        trip->quantity_sent = quantity;
}

void register_room_resource_factory(engine& host)
{
    auto& classes = host.object_classes();
    classes.add_kind<city_room_resource_factory_base>(room_resource_factory_kind, "vorn_building_base");
    // The filter holds the class registry by reference, so the registry must live as long as the
    // field may call it.
    host.game().get_field().add_facet<room_resource_factory_state>(
        [&classes](const object_info& info) { return classes.is_kind_of(info.kind, room_resource_factory_kind); });
}

} // namespace city
