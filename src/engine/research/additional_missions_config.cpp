/*
 * Reads the additional missions' settings from JSON into tables looked up by name. The
 * constructors nest: the top record builds one `mechanic_config` for each mechanic, which builds
 * its tables by name line and by model through the key helpers. The functions at the end hand out
 * the finished config and the competition service from the framework.
 */
#include "engine/research/additional_missions_config.h"
#include "engine/research/research_competition_service.h"

#include "engine/engine.h"
#include "engine/model/object_factory.h"
#include "support/containers.h"

namespace city {
namespace {

// `Record` needs a constructor from a `json_view`. It may call these helpers for its own members,
// which is how tables within tables are read.
template <class Record>
name_map<Record> records_by_key(json_view source)
{
    name_map<Record> records;
    for (const auto& [key, value] : source.members())
        records.emplace(std::string(key), Record(value));
    return records;
}

// For objects whose values are lists: each key gets a vector of records, where `records_by_key`
// makes a single one.
template <class Record>
name_map<std::vector<Record>> record_lists_by_key(json_view source)
{
    name_map<std::vector<Record>> lists;
    for (const auto& [key, value] : source.members())
        lists.emplace(std::string(key), value.template records<Record>());
    return lists;
}

name_map<double> numbers_by_key(json_view source)
{
    name_map<double> numbers;
    for (const auto& [key, value] : source.members())
        numbers.emplace(std::string(key), value.number());
    return numbers;
}

} // namespace

mission_budget::mission_budget(json_view source)
    : mission_probability(source["mission_probability"].number()),
      drop_modifier(numbers_by_key(source["drop_modifier"])), cost(source["cost"].amounts())
{
}

name_line_budgets::name_line_budgets(json_view source) : by_model(record_lists_by_key<mission_budget>(source)) {}

additional_mission_config::additional_mission_config(json_view source)
{
    for (const auto& [key, value] : source["rewards_drops"].members())
        rewards_drops.emplace(std::string(key), read_drop_rolls(value));
}

name_line_missions::name_line_missions(json_view source) : by_name(records_by_key<additional_mission_config>(source)) {}

model_mission_shares::model_mission_shares(json_view source)
{
    // A share may be written bare or as {"probability": p}.
    for (const auto& [mode, table] : source.members()) {
        // The entry is made before its table is read, so a mode with an empty table is still
        // found, with no shares. From {"a": 0.25, "b": {"probability": 0.5}} come the shares 0.25
        // and 0.5, stored as written and not scaled to add up to 1.
        mission_shares& shares = by_mode[std::string(mode)];
        for (const auto& [mission, share] : table.members())
            shares.emplace(std::string(mission), share.is_object() ? share["probability"].number() : share.number());
    }
}

name_line_model::name_line_model(json_view source)
    : model_name(source["model_name"].text()), icon_name(source["icon_name"].text()),
      launch_icon_name(source["launch_icon_name"].text())
{
}

// The divider falls back to 100 when the source gives none.
clover_bonus_points::clover_bonus_points(json_view source)
    : divider(source["divider"].number(100)), rolls(read_drop_rolls(source["rolls"]))
{
}

// The sort orders are lists of names read apart from the tables, and are not matched against them
// here: code that walks an order has to look each name up.
mechanic_config::mechanic_config(json_view source)
    : name(source["name"].text()), competition_id(source["competition_id"].integer()),
      bonus_name(source["bonus_name"].text()), bonus_buy_name(source["bonus_buy_name"].text()),
      name_lines_sort_order(source["name_lines_sort_order"].texts()),
      models_sort_order(source["models_sort_order"].texts()),
      models_lines(record_lists_by_key<name_line_model>(source["models_lines"])),
      missions(records_by_key<name_line_missions>(source["missions"])),
      budgets(records_by_key<name_line_budgets>(source["budgets"])),
      additional_missions(records_by_key<model_mission_shares>(source["additional_missions"]))
{
    for (const auto& [line, order] : source["missions_sort_order"].members())
        missions_sort_order.emplace(std::string(line), order.texts());
    // Stays empty without the section; building it regardless would give every mechanic bonus
    // points with the fallback divider.
    if (source["bonus_point"])
        bonus_points.emplace(source["bonus_point"]);
}

additional_missions_config::additional_missions_config(json_view source)
    : mechanics(records_by_key<mechanic_config>(source["mechanics"]))
{
}

const mechanic_config* additional_missions_config::find_mechanic(std::string_view name) const
{
    // The result points into `mechanics`, so it lasts no longer than this config.
    return find_in(mechanics, name);
}

const additional_missions_config* get_additional_missions_config()
{
    return framework().object_factory().config<additional_missions_config>();
}

research_competition_service* find_research_competition_service()
{
    // Asked of the framework on each call; no pointer is kept here.
    return framework().find_component<research_competition_service>();
}

// The two lists are read independently, so an index into one need not exist in the other.
mission_item_look::mission_item_look(json_view source) : names(source["names"].texts()), icons(source["icons"].texts())
{
}

} // namespace city
