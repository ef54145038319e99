#include "engine/neighborhood/clans_buildsite.h"

#include "engine/engine.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/scene/object_classes.h"

namespace city {
namespace {

bool is_clans_buildsite(const object_info& info)
{
    return framework().object_classes().is_kind_of(info.kind, clans_buildsite_kind);
}

} // namespace

void clans_buildsite_state::parse(game_object& /*object*/, const state_node& node)
{
    replaces = node.get_attribute("replaces");
    m_build_unlocked = node.get_flag("build_unlocked", true);
}

void clans_buildsite_state::store(const game_object& /*object*/, state_node& node) const
{
    if (!replaces.empty())
        node.set_attribute("replaces", replaces);
    if (!m_build_unlocked)
        node.set_attribute("build_unlocked", false);
}

const std::string& vorn_clans_buildsite_base::replaces() const
{
    return native().facet<clans_buildsite_state>()->replaces;
}

bool vorn_clans_buildsite_base::is_build_unlocked() const
{
    return native().facet<clans_buildsite_state>()->m_build_unlocked;
}

const item_amounts& vorn_clans_buildsite_base::get_materials_quantity() const
{
    return native().applied_materials;
}

void vorn_clans_buildsite_base::add_local_material(std::string_view stage, object_type_id material, amount quantity)
{
    game_object& building = field().touch(native());
    building.facet<clans_buildsite_state>()->local_materials[std::string(stage)][material] += quantity;
}

void vorn_clans_buildsite_base::del_local_material(std::string_view stage, object_type_id material, amount quantity)
{
    game_object& building = field().touch(native());
    auto& by_stage = building.facet<clans_buildsite_state>()->local_materials;
    const auto found_stage = by_stage.find(std::string(stage));
    if (found_stage == by_stage.end())
        return;
    const auto found = found_stage->second.find(material);
    if (found == found_stage->second.end())
        return;
    found->second -= quantity;
    if (found->second <= 0)
        found_stage->second.erase(found);
    if (found_stage->second.empty())
        by_stage.erase(found_stage);
}

amount vorn_clans_buildsite_base::get_local_material(std::string_view stage, object_type_id material) const
{
    const auto& by_stage = native().facet<clans_buildsite_state>()->local_materials;
    const auto found_stage = by_stage.find(std::string(stage));
    if (found_stage == by_stage.end())
        return 0;
    const auto found = found_stage->second.find(material);
    return found == found_stage->second.end() ? 0 : found->second;
}

void vorn_clans_buildsite_base::set_build_unlocked(bool unlocked)
{
    field().touch(native()).facet<clans_buildsite_state>()->m_build_unlocked = unlocked;
}

vorn_clans_buildsite_base* as_clans_buildsite(game_object& object)
{
    return dynamic_cast<vorn_clans_buildsite_base*>(&object.scripting_object());
}

void register_clans_buildsites(engine& host)
{
    auto& classes = host.object_classes();
    classes.add_kind<vorn_clans_buildsite_base>(clans_buildsite_kind, "vorn_buildsite_base");
    classes.add_kind<vorn_clans_buildsite_cycled>(clans_buildsite_cycled_kind, clans_buildsite_kind);
    classes.add_kind<city_neighborhood_scriptable_buildsite>(
        neighborhood_scriptable_buildsite_kind, clans_buildsite_kind);
    host.game().get_field().add_facet<clans_buildsite_state>(is_clans_buildsite);
}

} // namespace city
