/*
 * Builds the indexes of object types and configuration from the city data, and prices skipped
 * time. The constructor first loads the types, each merged with the one it inherits from, then
 * merges the configuration sections by name. Records, infos and configurations go into deques that
 * only grow, and the indexes point into them. Replacing a type therefore changes index entries and
 * leaves the old info in place: unlist takes the old one out before add_info enters the new one.
 */
#include "engine/model/object_factory.h"

#include "engine/city_data.h"
#include "engine/engine.h"
#include "engine/model/bounds.h"
#include "support/containers.h"

namespace city {
namespace {

struct cost_algorithms {
    static constexpr std::string_view section = "cost_algorithms";

    explicit cost_algorithms(json_view source)
    {
        for (const auto& [action, algorithm] : source.members())
            by_action.emplace(action, algorithm);
    }

    name_map<cost_algorithm> by_action;
};

// Merges one level deep: a value that is itself an object is replaced whole, not merged.
void overlay(json_value& record, json_view members)
{
    for (const auto& [key, value] : members.members())
        record.set(key, value);
}

/// A type has an id and a next stage of its own, or none.
json_value inherit(json_view parent, json_view own)
{
    // The erasing comes before the overlay, so that a type id or next stage given in the type's
    // own record survives. With a parent of type id 5 and an own record without one, the result
    // has no type id.
    json_value record(parent);
    record.erase("type_id").erase("produce");
    overlay(record, own);
    return record;
}

template <class Map, class Key>
const object_info* find_listed(const Map& index, const Key& key)
{
    // The index holds pointers, so this is a pointer to a pointer: a missing key and a stored null
    // both come out as null.
    const auto* found = find_in(index, key);
    return found ? *found : nullptr;
}

const object_info* unless_surrogate(const object_info* info)
{
    return info && !info->is_surrogate ? info : nullptr;
}

} // namespace

// The step is at least 1, because the other methods divide by it.
cost_algorithm::cost_algorithm(json_view source)
    : m_step(std::max<millis>(source["step"].integer(), 1)), m_step_cost(source["step_cost"].integer(1))
{
}

amount cost_algorithm::get_cost(millis time_left) const
{
    // Rounds up to begun steps. With a step of 10 and a step cost of 2, 10 left costs 2 and 11
    // left costs 4.
    return time_left > 0 ? bounded_product((time_left - 1) / m_step + 1, m_step_cost) : 0;
}

millis cost_algorithm::get_time_to_cost_change(millis time_left) const
{
    // The result is in 1 to m_step. With a step of 10, 11 left gives 1, since 10 left is one step
    // cheaper, and 10 left gives 10, when the cost drops to 0.
    return time_left > 0 ? (time_left - 1) % m_step + 1 : 0;
}

bool cost_algorithm::may_cost_within(millis span, amount one, amount other) const
{
    if (one == other)
        return true;
    // Without a positive step cost no two different positive costs arise, and the remainders below
    // would divide by zero.
    if (m_step <= 0 || m_step_cost <= 0)
        return false;
    // With a step of 10 and a step cost of 2, a cost of 6 means 21 to 30 left and a cost of 2
    // means 1 to 10. The nearest times are 11 apart, and the formula gives (3 - 1 - 1) * 10 = 10,
    // which is below a span of 11 but not of 10.
    const amount higher = std::max(one, other);
    const amount lower = std::min(one, other);
    if (lower < 0 || higher % m_step_cost != 0 || lower % m_step_cost != 0)
        return false;
    // The least time left that costs the higher is above (higher steps - 1) steps, the most that costs the lower is
    // (lower steps) steps: they are closer than `span` when that gap is.
    return (higher / m_step_cost - 1 - lower / m_step_cost) * m_step < span;
}

/// Reads the types of all files, each after the one that it inherits from.
class object_info_provider::type_loader {
public:
    // Collects every declaration before any is loaded, so a type may inherit from one in a later
    // file. The map's keys are views into the city data.
    type_loader(object_info_provider& provider, const city_data& data) : m_provider(provider)
    {
        for (const auto& [file, types] : data.sections("object_types"))
            for (const auto& [name, source] : types.members())
                if (const auto [first, is_new] = m_types.try_emplace(name, file, source); !is_new)
                    fail("{}: object type {} is also in {}", file, name, first->second.file);
    }

    void load_all()
    {
        // Goes by name, but a parent is added just before the first child that needs it. This sets
        // the order of m_infos, and so of the lists that infos_where gives.
        for (auto& [name, type] : m_types)
            load(name, type);
    }

private:
    struct declared_type {
        declared_type(std::string_view file, json_view source) : file(file), source(source) {}

        std::string_view file;
        json_view source;
        // Begun without an info means that the type is still waiting for its parent; meeting it
        // again in that state is a cycle.
        bool is_begun = false;
        const object_info* info = nullptr;
    };

    const object_info& load(std::string_view name, declared_type& type)
    {
        // Has to come before the check for a cycle: a parent of several children is asked for
        // repeatedly, and is_begun stays true once it is loaded.
        if (type.info)
            return *type.info;
        if (std::exchange(type.is_begun, true))
            fail("{}: object type {} inherits from itself", type.file, name);

        // Loads the parent first, through a recursive call of load.
        const json_view record = merged_record(name, type);
        // Checked before add_info, which would overwrite the other type's entry in the id index.
        if (const object_info* owner = m_provider.find_type_id_owner(name, record))
            fail("{}: object type {} has the type id {} of {}", type.file, name, owner->type_id, owner->type_name);
        type.info = &m_provider.add_info(std::string(name), record);
        return *type.info;
    }

    json_view merged_record(std::string_view name, const declared_type& type)
    {
        // A type without a parent is not copied: its info views the city data's own record, so
        // that data has to outlive the provider.
        const auto parent_name = type.source["inherits"].as_text();
        if (!parent_name)
            return type.source;
        declared_type* parent = find_in(m_types, *parent_name);
        if (!parent)
            fail("{}: object type {} inherits from the unknown {}", type.file, name, *parent_name);
        // The parent's record is already merged, so members of remoter ancestors come along. The
        // new record is kept because the info goes on viewing it for facets parsed later.
        return m_provider.keep(inherit(load(*parent_name, *parent).m_source, type.source));
    }

    object_info_provider& m_provider;
    std::map<std::string_view, declared_type> m_types;
};

object_info_provider::object_info_provider(const city_data& data)
{
    type_loader(*this, data).load_all();
    load_configs(data);
}

void object_info_provider::load_configs(const city_data& data)
{
    // Sections of the same name from several files become one. If one file gives a as 1 and b as
    // 2, and a later one gives b as 3, the result has a as 1 and b as 3.
    name_map<json_value> merged;
    for (const auto& [file, configs] : data.sections("config")) {
        for (const auto& [section, source] : configs.members()) {
            const auto [entry, is_new] = merged.try_emplace(std::string(section), source);
            if (is_new)
                continue;
            if (!source.is_object() || !entry->second.view().is_object())
                fail("{}: configuration {} is given twice and cannot be merged", file, section);
            overlay(entry->second, source);
        }
    }
    for (auto& [section, source] : merged) {
        // Recorded here and not in set_config, so a section that is only set by hand counts as
        // known once something asks for it.
        m_data_configs.insert(section);
        set_config(section, std::move(source));
    }
}

const object_info* object_info_provider::get_object_info_by_type_name(std::string_view type_name) const
{
    return unless_surrogate(find_listed(m_by_name, type_name));
}

const object_info* object_info_provider::get_object_info_by_type_id(object_type_id type_id) const
{
    // Unlike the look-up by name, this one does not filter out surrogates.
    return find_listed(m_by_id, type_id);
}

const object_info* object_info_provider::get_surrogate_object_info_by_type_name(std::string_view type_name) const
{
    return find_listed(m_by_name, type_name);
}

const object_info_provider::info_list& object_info_provider::get_object_info_by_quest_tag(std::string_view tag) const
{
    // Lets an unknown tag return a reference that stays valid.
    static const info_list none;
    const info_list* tagged = find_in(m_by_quest_tag, tag);
    return tagged ? *tagged : none;
}

object_info_provider::info_list object_info_provider::get_build_line_object_info(std::string_view type_name) const
{
    const object_info* given = get_object_info_by_type_name(type_name);
    info_list line;
    // Ends both walks at a missing stage, and also at one already in the line, so stages that
    // produce each other in a ring do not loop forever.
    const auto is_new_stage = [&](const object_info* stage) { return stage && !contains(line, stage); };

    // Forward along produce, then backward through m_previous_stages. For stages a, b and c,
    // asking for b gives b, c here, and the loop below puts a in front. An unknown name leaves the
    // line empty.
    for (auto* stage = given; is_new_stage(stage); stage = get_object_info_by_type_name(stage->produce))
        line.push_back(stage);
    while (!line.empty()) {
        const object_info* previous = find_listed(m_previous_stages, line.front()->type_name);
        if (!is_new_stage(previous))
            break;
        line.insert(line.begin(), previous);
    }
    return line;
}

bool object_info_provider::is_contract(std::string_view type_name) const
{
    return m_runners.contains(type_name);
}

const cost_algorithm* object_info_provider::get_cost_algorithm(std::string_view action) const
{
    const auto* algorithms = config<cost_algorithms>();
    return algorithms ? find_in(algorithms->by_action, action) : nullptr;
}

std::vector<const cost_algorithm*> object_info_provider::get_cost_algorithms() const
{
    std::vector<const cost_algorithm*> all;
    if (const auto* algorithms = config<cost_algorithms>())
        for (const auto& [action, algorithm] : algorithms->by_action)
            all.push_back(&algorithm);
    return all;
}

object_info_provider::info_list object_info_provider::infos_where(
    const std::function<bool(const object_info&)>& test) const
{
    info_list found;
    // Replaced infos are still in m_infos; only the one that the name index points to counts.
    // Surrogates are included.
    for (const object_info& info : m_infos) {
        const auto listed = m_by_name.find(info.type_name);
        if (test(info) && listed != m_by_name.end() && listed->second == &info)
            found.push_back(&info);
    }
    return found;
}

object_info_provider::info_list object_info_provider::get_object_info_by_superclass(
    std::string_view superclass_name) const
{
    return infos_where([&](const object_info& info) { return info.superclass_name == superclass_name; });
}

object_info_provider::info_list object_info_provider::get_object_info_by_shop_department(
    std::string_view shop_department) const
{
    return infos_where([&](const object_info& info) { return info.shop_department == shop_department; });
}

std::vector<object_type_id> object_info_provider::get_materials() const
{
    std::vector<object_type_id> materials;
    for (const object_info* info : infos_where([](const object_info& info) { return info.is_material; }))
        materials.push_back(info->type_id);
    return materials;
}

std::vector<std::string> object_info_provider::get_mechanics_info_images(std::string_view mechanics) const
{
    const with_facets* images = find_config("mechanics_info_images");
    return images ? images->m_source[mechanics].texts() : std::vector<std::string>();
}

const object_info& object_info_provider::add_object_type(std::string type_name, json_value source)
{
    if (const auto parent_name = source["inherits"].as_text()) {
        const object_info* parent = find_listed(m_by_name, *parent_name);
        if (!parent)
            fail("object type {} inherits from the unknown {}", type_name, *parent_name);
        // A type that inherits from its own name is being amended: it keeps its type id and next
        // stage. From any other parent these two are dropped, as in the city data.
        json_value record =
            parent->type_name == type_name ? json_value(parent->m_source) : inherit(parent->m_source, {});
        overlay(record, source.view());
        source = std::move(record);
    }
    // Done before anything is unlisted, so a refused type leaves the indexes as they were. An
    // owner of the same name is no conflict, as it is about to be replaced.
    if (const object_info* owner = find_type_id_owner(type_name, source.view()))
        fail("object type {} has the type id {} of {}", type_name, owner->type_id, owner->type_name);
    // Has to precede add_info: unlisting afterwards would erase the new info's id entry, and the
    // old previous-stage entry would keep the new one out.
    if (const object_info* replaced = find_listed(m_by_name, type_name))
        unlist(*replaced);
    return add_info(std::move(type_name), keep(std::move(source)));
}

void object_info_provider::set_config(std::string_view section, json_value source)
{
    const json_view kept = keep(std::move(source));
    // An empty record is stored as null, which hides an earlier configuration of that name. The
    // earlier record stays in the deque for those who hold it.
    m_configs[std::string(section)] = kept ? &m_config_records.emplace_back(kept) : nullptr;
}

bool object_info_provider::is_config_known(std::string_view section) const
{
    return m_data_configs.contains(section) || m_asked_configs.contains(section);
}

const object_info* object_info_provider::find_type_id_owner(std::string_view type_name, json_view record) const
{
    // Types without an id never clash, since add_info does not index 0.
    const object_info* owner = find_listed(m_by_id, record["type_id"].integer());
    return owner && owner->type_name != type_name ? owner : nullptr;
}

const with_facets* object_info_provider::find_config(std::string_view section) const
{
    // Even a failed look-up is remembered, for is_config_known.
    if (!m_asked_configs.contains(section))
        m_asked_configs.emplace(section);
    const auto* found = find_in(m_configs, section);
    return found ? *found : nullptr;
}

json_view object_info_provider::keep(json_value source)
{
    // Adding at the end of a deque does not move its elements, so earlier views stay valid.
    return m_sources.emplace_back(std::move(source)).view();
}

const object_info& object_info_provider::add_info(std::string type_name, json_view source)
{
    const object_info& info = m_infos.emplace_back(std::move(type_name), source);
    // The key is a view of the info's own name. On a replacement the map keeps the old key, which
    // the old info in m_infos still backs.
    m_by_name[info.type_name] = &info;
    if (info.type_id != 0)
        m_by_id[info.type_id] = &info;
    for (const std::string& tag : info.quest_tags)
        m_by_quest_tag[tag].push_back(&info);
    // When several types produce the same stage, the first one added stays its previous stage.
    if (!info.produce.empty())
        m_previous_stages.try_emplace(info.produce, &info);
    for (const std::string& contract : info.contracts)
        m_runners[contract].push_back(&info);
    return info;
}

// Undoes add_info except for the name entry, which the add_info that follows overwrites.
void object_info_provider::unlist(const object_info& info)
{
    m_by_id.erase(info.type_id);
    for (const std::string& tag : info.quest_tags)
        std::erase(m_by_quest_tag[tag], &info);
    // Another type may hold the entry for the same next stage; that one is left alone.
    if (find_listed(m_previous_stages, info.produce) == &info)
        m_previous_stages.erase(info.produce);
    // An emptied list is removed, because is_contract tests only for the key. A contract listed
    // twice is handled too: the first pass erases both pointers, and the second finds nothing to
    // do.
    for (const std::string& contract : info.contracts)
        if (const auto found = m_runners.find(contract);
            found != m_runners.end() && std::erase(found->second, &info) && found->second.empty())
            m_runners.erase(found);
}

const object_info* find_info(std::string_view type_name)
{
    return framework().object_factory().get_object_info_by_type_name(type_name);
}

const object_info* find_info(object_type_id type_id)
{
    return framework().object_factory().get_object_info_by_type_id(type_id);
}

} // namespace city
