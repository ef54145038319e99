/*
 * Reads the military sections of the configuration and answers lookups by line tag, points, rank
 * and arms type. The getters give a reference even when a section is absent, so callers need no
 * null test and simply find empty maps. Thresholds are kept in ordered maps, which lets a lookup
 * find the highest one reached.
 */
#include "engine/military/military_config.h"

#include "engine/engine.h"
#include "engine/model/object_factory.h"
#include "support/containers.h"

namespace city {
namespace {

template <class Config>
const Config& config_or_empty()
{
    // One empty instance per configuration type, built at first use and kept until the program
    // ends, so the returned reference stays valid. The given configuration is still looked up on
    // every call and takes precedence.
    static const Config empty{json_view()};
    const Config* given = framework().object_factory().config<Config>();
    return given ? *given : empty;
}

} // namespace

military_equipment_line::military_equipment_line(json_view source)
    : line_tag(source["line_tag"].text()), quest_tag(source["quest_tag"].text()), name(source["name"].text()),
      icon(source["icon"].text())
{
}

military_branch::military_branch(json_view source)
    : factory(source["factory"].text()), base(source["base"].text()),
      lines_list(source["lines"].records<military_equipment_line>())
{
}

military_equipment_config::military_equipment_config(json_view source)
{
    // The member's key becomes the arms type, and its value is parsed into the branch.
    for (const auto& [arms_type, branch] : source.members())
        military_info.emplace(arms_type, branch);
}

const military_equipment_line* military_equipment_config::get_military_equipment_line(std::string_view line_tag) const
{
    // The search crosses all arms types, so if two branches used the same tag, the first in map
    // order would win.
    for (const auto& [arms_type, branch] : military_info)
        if (auto* line = find_first(branch.lines_list, [&](const auto& each) { return each.line_tag == line_tag; }))
            return line;
    return nullptr;
}

military_levels_config::military_levels_config(json_view source)
{
    for (const json_view level : source.elements())
        military_levels.emplace(level["points"].integer(), level["quest"].integer());
}

std::int64_t military_levels_config::get_related_quest(amount points) const
{
    // upper_bound gives the first rank beyond the points, so the one before it is the rank
    // reached. With ranks at 100 and 300, 299 points give the quest of 100, exactly 300 give that
    // of 300, and 99 give 0.
    const auto next_rank = military_levels.upper_bound(points);
    return next_rank == military_levels.begin() ? 0 : std::prev(next_rank)->second;
}

// The rewards stay a JSON view that is read on request, while the order counts are parsed here
// into a sorted map.
military_orders_config::military_orders_config(json_view source) : m_rewards(source["rewards_by_level"])
{
    for (const json_view level : source["orders_by_level"].elements())
        orders_by_level.emplace(level["level"].small(), level["orders"].small());
}

std::vector<std::string> military_orders_config::get_buildsites_by_level(int level_index) const
{
    return m_rewards.at(level_index)["buildsites"].texts();
}

std::vector<std::string> military_orders_config::get_prototypes_by_level(int level_index) const
{
    return m_rewards.at(level_index)["prototypes"].texts();
}

const military_equipment_config& get_military_equipment_config()
{
    return config_or_empty<military_equipment_config>();
}

const military_levels_config& get_military_levels_config()
{
    return config_or_empty<military_levels_config>();
}

const military_orders_config& get_military_orders_config()
{
    return config_or_empty<military_orders_config>();
}

const military_branch* find_military_branch(std::string_view arms_type)
{
    return find_in(get_military_equipment_config().military_info, arms_type);
}

} // namespace city
