#include "engine/spaceport/chain_objects.h"

#include "engine/boosters/production_chain.h"
#include "engine/engine.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/scene/object_classes.h"

namespace city {
namespace {

constexpr std::string_view chain_factory_kind = "city_chain_factory_base";
constexpr std::string_view assembly_factory_kind = "city_assembly_factory_base";
constexpr std::string_view launch_pad_kind = "city_launch_pad_base";

} // namespace

production_chain_hooks* find_production_chain_hooks()
{
    return framework().find_component<production_chain_hooks>();
}

const chain_config* chain_of(const object_info& info)
{
    const std::string& name = info.facet<chain_factory_info>().config_name;
    if (name == spaceport_config::section)
        return get_spaceport_config();
    return name == research_base_config::section ? get_research_base_config() : nullptr;
}

void launch_pad_state::parse(game_object&, const state_node& node)
{
    start_animation_time = node.get_integer("start_animation_time");
    available_contract = node.get_integer("available_contract") != 0;
}

void launch_pad_state::store(const game_object&, state_node& node) const
{
    node.set_attribute("start_animation_time", start_animation_time)
        .set_attribute("available_contract", available_contract ? 1 : 0);
}

callback city_chain_factory_base::get_action_succes_callback(vorn_action action)
{
    production_chain_hooks* hooks = find_production_chain_hooks();
    if (action != action_pick || !hooks)
        return vorn_building_base::get_action_succes_callback(action);
    return hooks->get_pick_succes_callback(native());
}

std::string city_assembly_factory_base::get_status_image_path_impl(int subobject)
{
    production_chain_hooks* hooks = find_production_chain_hooks();
    if (native().object_state != object_state_standby || !hooks)
        return city_chain_factory_base::get_status_image_path_impl(subobject);
    return hooks->get_assembly_standby_status_image(native());
}

vorn_action city_launch_pad_base::get_default_action(vorn_action_params* params)
{
    return available_for_pick() ? vorn_building_base::get_default_action(params) : action_nop;
}

std::string city_launch_pad_base::get_mechanics_type() const
{
    return std::string(info().facet<chain_factory_info>().config_name == research_base_config::section
            ? research_base_mechanics
            : spaceport_mechanics);
}

std::int64_t city_launch_pad_base::start_animation_time() const
{
    const auto* state = native().facet<launch_pad_state>();
    return state ? state->start_animation_time : 0;
}

bool city_launch_pad_base::available_contract() const
{
    const auto* state = native().facet<launch_pad_state>();
    return state && state->available_contract;
}

void register_chain_objects(engine& host)
{
    auto& classes = host.object_classes();
    classes.add_kind<city_chain_factory_base>(chain_factory_kind, "vorn_building_base");
    classes.add_kind<city_assembly_factory_base>(assembly_factory_kind, chain_factory_kind);
    classes.add_kind<city_launch_pad_base>(launch_pad_kind, "vorn_building_base");
    host.game().get_field().add_facet<launch_pad_state>(
        [&classes](const object_info& info) { return classes.is_kind_of(info.kind, launch_pad_kind); });
}

} // namespace city
