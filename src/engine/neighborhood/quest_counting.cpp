#include "engine/neighborhood/quest_counting.h"

#include "engine/engine.h"
#include "engine/scene/object_classes.h"

namespace city {

quest_counting_info::quest_counting_info(json_view source)
    : extra_coins(source["extra_coins"].as_integer()),
      population_increase(source["population_increase"].as_integer()),
      data_resource_name(source["data_resource_name"].text()), is_factory(source["is_factory"].flag()),
      group_key_id(source["group_key_id"].as_integer()), transport_type(source["transport_type"].text()),
      coins_pick_profit(source["coins_pick_profit"].integer()), supported_arms(source["supported_arms"].text())
{
    for (const auto& [action, actions] : source["generated_quest_events"].members())
        generated_quest_events.emplace(action, actions.texts());
}

void register_quest_counting_kinds(engine& host)
{
    auto& classes = host.object_classes();
    classes.add_kind<vorn_building_base>(beltway_kind, "vorn_building_base");
    classes.add_kind<vorn_building_base>(leisure_kind, "vorn_building_base");
    classes.add_kind<vorn_building_base>(regional_station_kind, "vorn_building_base");
    classes.add_kind<vorn_building_base>(factory_kind, "vorn_building_base");
    classes.add_kind<vorn_building_base>(coast_hotel_kind, factory_kind);
}

} // namespace city
