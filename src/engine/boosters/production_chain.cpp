/*
 * Reads the JSON of the two production chains, and of the object infos that take part in them,
 * into plain records and answers lookups on these. Each constructor copies what it needs out of
 * its source, so the records don't depend on the JSON afterwards. The lookups hand out pointers
 * and spans into the maps of a chain_config, which therefore hold only as long as that
 * configuration does.
 */
#include "engine/boosters/production_chain.h"

#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "support/containers.h"

namespace city {

part_slot_entry::part_slot_entry(json_view source)
    : factory_tag(source["factory_tag"].text()), part_tag(source["part_tag"].text()),
      slot_text(source["slot_text"].text())
{
}

rocket_line::rocket_line(json_view source)
    : quest_tag(source["quest_tag"].text()), icon_name(source["icon_name"].text()), rockets(source["rockets"].texts()),
      buildings(source["buildings"].texts())
{
}

rocket_config::rocket_config(json_view source)
    : missions(source["missions"].texts()), prototypes_parts(source["prototypes_parts"].texts()),
      launch_contract(source["launch_contract"].text()), prototype_tag(source["prototype_tag"].text())
{
}

mission_config::mission_config(std::string name, json_view source)
    : name(std::move(name)), percent(source["percent"].number()), rewards(source["rewards"].amounts()),
      prototypes(source["prototypes"].texts()), buildings(source["buildings"].texts())
{
}

chain_config::chain_config(json_view source)
    : rocket_lines(source["rocket_lines"].records<rocket_line>()), mission_building(source["mission_building"].text())
{
    // Anything but an object leaves `posting` unset, and get_posting_config() then answers null.
    if (const json_view node = source["posting"]; node.is_object())
        posting = posting_config{node["text_key"].text(), node["posting_image"].text()};
    for (const auto& [tag, record] : source["factories"].members())
        factories.emplace(tag, chain_factory{record["entries"].records<part_slot_entry>()});
    for (const auto& [tag, record] : source["launch_pads"].members())
        launch_pads.emplace(tag, launch_pad_config{record["item_tag"].text()});
    for (const auto& [type_name, record] : source["rockets"].members())
        rockets.emplace(type_name, rocket_config(record));
    // The key is passed on as the mission's name, so that a mission_config reached through a
    // pointer still knows its own type name.
    for (const auto& [type_name, record] : source["missions"].members())
        missions.emplace(type_name, mission_config(std::string(type_name), record));
    for (const auto& [type_name, record] : source["factory_unlocks"].members())
        factory_unlocks.emplace(type_name, record.texts());
}

const chain_factory* chain_config::get_factory(std::string_view tag) const
{
    return find_in(factories, tag);
}

const rocket_config* chain_config::get_rocket(std::string_view type_name) const
{
    return find_in(rockets, type_name);
}

// Walks the rockets in key order and takes the first match, so of two rockets with the same
// contract the one with the lower type name wins. The texts are compared as they are: an empty
// name matches a rocket whose launch_contract is empty.
const rocket_config* chain_config::get_rocket_by_contract(std::string_view contract_type_name) const
{
    for (const auto& [type_name, rocket] : rockets)
        if (rocket.launch_contract == contract_type_name)
            return &rocket;
    return nullptr;
}

const mission_config* chain_config::get_mission(std::string_view type_name) const
{
    return find_in(missions, type_name);
}

std::span<const std::string> chain_config::get_factory_unlocks(std::string_view type_name) const
{
    // An unknown type name gives an empty span, so callers can loop over the result without a null
    // check.
    const auto* unlocks = find_in(factory_unlocks, type_name);
    return unlocks ? std::span<const std::string>(*unlocks) : std::span<const std::string>();
}

const chain_config* get_spaceport_config()
{
    // The derived type picks the section to read; the result is handed out as the shared base, so
    // that callers treat both chains alike.
    return framework().object_factory().config<spaceport_config>();
}

const chain_config* get_research_base_config()
{
    return framework().object_factory().config<research_base_config>();
}

// The dialog's name is resolved to an action here, once, and only the action is kept.
chain_factory_info::chain_factory_info(json_view source)
    : config_name(source["config_name"].text()), train_animation_route(source["train_animation_route"].texts()),
      action_cant_pick_dlg(action_by_name(source["action_cant_pick_dlg"].text()))
{
}

chain_contract::chain_contract(json_view source)
    : produce_item(source["produce_item"].text()), consume_items(source["consume_items"].texts()),
      production_slot(source["production_slot"].text()), launch_rocket(source["launch_rocket"].text())
{
}

bool chain_contract::stores_production_slot() const
{
    // Asks the storage anew on each call, so the answer changes as items come and go; a single
    // item is enough.
    return game().get_barn_items_count_by_type_name(production_slot) > 0;
}

chain_prototype_info::chain_prototype_info(json_view source)
    : rocket_name(source["rocket_name"].text()), link_class(source["link_class"].text())
{
}

chain_rocket_info::chain_rocket_info(json_view source)
    : model(source["model"].text()), model_group(source["model_group"].text())
{
}

} // namespace city
