#include "engine/boosters/production_chain.h"

#include "engine/engine.h"
#include "engine/model/object_factory.h"
#include "support/containers.h"

namespace city {

part_slot_entry::part_slot_entry(json_view source)
    : factory_tag(source["factory_tag"].text()), part_tag(source["part_tag"].text())
{
}

chain_config::chain_config(json_view source)
{
    for (const auto& [tag, record] : source["factories"].members())
        factories.emplace(tag, chain_factory{record["entries"].records<part_slot_entry>()});
}

const chain_factory* chain_config::get_factory(std::string_view tag) const
{
    return find_in(factories, tag);
}

const chain_config* get_spaceport_config()
{
    return framework().object_factory().config<spaceport_config>();
}

const chain_config* get_research_base_config()
{
    return framework().object_factory().config<research_base_config>();
}

chain_factory_info::chain_factory_info(json_view source)
    : config_name(source["config_name"].text()), train_animation_route(source["train_animation_route"].texts()),
      action_cant_pick_dlg(action_by_name(source["action_cant_pick_dlg"].text()))
{
}

chain_contract::chain_contract(json_view source)
    : produce_item(source["produce_item"].text()), consume_items(source["consume_items"].texts()),
      production_slot(source["production_slot"].text())
{
}

} // namespace city
