/*
 * Finds military production objects by searching, with no index of its own. Line searches walk the
 * configured branches and their lines, then test the contracts of each line; the callers differ
 * only in the test they pass. The prototype search goes through the tagged object types instead.
 */
#include "engine/military/military_catalogue.h"

#include "engine/engine.h"
#include "engine/military/military_config.h"
#include "engine/model/object_factory.h"

namespace city {
namespace {

constexpr std::string_view prototype_tag = "military_prototype";

using contract_test = std::function<bool(const object_info& contract)>;

// The first match in the line's own order wins, and names without object info are skipped.
const object_info* find_contract(const object_info& line, const contract_test& test)
{
    for (const std::string& name : line.contracts)
        if (const object_info* contract = find_info(name); contract && test(*contract))
            return contract;
    return nullptr;
}

// Returns the line whose contract passed, not the contract. A line's quest tag serves as its type
// name in the lookup.
const object_info* find_line_with(const contract_test& test)
{
    for (const auto& [arms_type, branch] : get_military_equipment_config().military_info)
        for (const military_equipment_line& each : branch.lines_list)
            if (const object_info* line = find_info(each.quest_tag); line && find_contract(*line, test))
                return line;
    return nullptr;
}

// Tutorial contracts are passed over even if they make the same equipment. The test holds only a
// view of the name, so the text must outlive it.
contract_test makes(std::string_view equipment)
{
    return
        [equipment](const object_info& contract) { return !contract.tutorial && contract.produce_model == equipment; };
}

} // namespace

const object_info* get_factory_by_material(std::string_view equipment)
{
    return find_line_with(makes(equipment));
}

const object_info* get_contract_by_material(std::string_view equipment, const object_info& line)
{
    return find_contract(line, makes(equipment));
}

const object_info* get_prototype_by_material(std::string_view material)
{
    const object_info_provider& types = framework().object_factory();
    // The stage that yields the material may be a later one, so the result is the front of its
    // build line. An empty material matches nothing; otherwise it would match a stage that yields
    // none.
    for (const object_info* stage : types.get_object_info_by_quest_tag(prototype_tag))
        if (!material.empty() && stage->produce_material == material)
            return types.get_build_line_object_info(stage->type_name).front();
    return nullptr;
}

const object_info* get_factory_by_prototype(const object_info& prototype)
{
    // Unlike the search by equipment, this one accepts tutorial contracts too.
    return find_line_with(
        [&](const object_info& contract) { return contract.require_material.contains(prototype.produce_material); });
}

} // namespace city
