/*
 * Picks the table for a buildsite in two steps: choose_table turns the type or superclass into an
 * id, and create_scriptable_game_object looks that id up among the added tables. No id gives the
 * shared default table, while an id whose table was not added gives null. The component keeps
 * ownership of the table it returns.
 */
#include "core/city_scriptable_buildingsite.h"

#include "engine/marketplace/marketplace_config.h"
#include "engine/model/object_factory.h"
#include "support/containers.h"

namespace city {
namespace {

constexpr int population_picker_count = 10;
constexpr int population_picker_stage_count = 4;

bool is_population_picker_stage(std::string_view type_name)
{
    // The prefix test spares other types up to forty comparisons. Numbers must match exactly as
    // printed: "population_picker10_stage4" passes, "population_picker11_stage1" and
    // "population_picker01_stage1" do not.
    if (!type_name.starts_with("population_picker"))
        return false;
    for (int picker = 1; picker <= population_picker_count; ++picker)
        for (int stage = 1; stage <= population_picker_stage_count; ++stage)
            if (type_name == fmt::format("population_picker{}_stage{}", picker, stage))
                return true;
    return false;
}

std::optional<buildsite_table_id> choose_table(const object_info& info)
{
    const std::string& type = info.type_name;
    // The first match decides, so the two superclass tests win over any type name below.
    if (info.superclass_name == "new_year2017_tree_base")
        return scriptable_new_year_tree_buildsite;
    if (info.superclass_name == "treasures_of_santa_base")
        return scriptable_new_year_santa_stash_buildsite;
    if (type == "space_research_center_buildsite_real" || type == "space_research_center_buildsite")
        return scriptable_space_research_center_buildsite;
    if (type == "research_center_buildsite_real" || type == "research_center_buildsite")
        return scriptable_research_science_center_buildsite;
    // These two names come from the configuration; without it, neither marketplace id can be
    // chosen.
    if (const auto* marketplace = get_marketplace_config()) {
        if (type == marketplace->global_marketplace_building)
            return scriptable_marketplace_global_offers_buildsite;
        if (type == marketplace->own_marketplace_building)
            return scriptable_marketplace_my_offers_buildsite;
    }
    if (type == "neighborhood_headquarters_buildsite")
        return scriptable_neiborhood_buildsite;
    if (is_population_picker_stage(type))
        return scriptable_uber_telecom_buildsite;
    return std::nullopt;
}

} // namespace

buildsite_table* city_scriptable_buildingsite::create_scriptable_game_object(const object_info& info)
{
    const auto id = choose_table(info);
    if (!id)
        return &m_default_table;
    const auto* table = find_in(m_tables, *id);
    if (!table)
        return nullptr;
    // Only this table has its type written here. choose_table gives the id for a single type name,
    // so repeated calls write the same value.
    if (id == scriptable_neiborhood_buildsite)
        (*table)->type = info.type_name;
    return table->get();
}

} // namespace city
