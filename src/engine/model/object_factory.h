#pragma once

#include "engine/model/object_info.h"

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace city {

class city_data;

/// The premium price of skipping a time.
class cost_algorithm {
public:
    explicit cost_algorithm(json_view source);

    /// 0 when no time is left.
    amount get_cost(millis time_left) const;
    /// How long the cost for that much time left stays as it is; 0 when no time is left.
    millis get_time_to_cost_change(millis time_left) const;
    /// Whether the two costs may be those of times left at most `span` apart.
    bool may_cost_within(millis span, amount one, amount other) const;

private:
    millis m_step = 0; ///< Each begun step costs `m_step_cost`.
    amount m_step_cost = 0;
};

/// The static configuration: the "object_types" and "config" sections of the city data. Look-ups are indexed, and
/// give null or an empty list for what does not exist.
class object_info_provider {
public:
    using info_list = std::vector<const object_info*>;

    explicit object_info_provider(const city_data& data);

    const object_info* get_object_info_by_type_name(std::string_view type_name) const;
    const object_info* get_object_info_by_type_id(object_type_id type_id) const;
    /// Also finds what is a reward but no real object ("coins", points, ...).
    const object_info* get_surrogate_object_info_by_type_name(std::string_view type_name) const;
    const info_list& get_object_info_by_quest_tag(std::string_view tag) const;
    /// In the order of the city data.
    info_list get_object_info_by_superclass(std::string_view superclass_name) const;
    /// Every type that passes the test, in the order of the city data.
    info_list get_objects_info_where(const std::function<bool(const object_info&)>& test) const
    {
        return infos_where(test);
    }
    info_list get_object_info_by_shop_department(std::string_view shop_department) const;
    /// The type ids of every material, in the order of the city data.
    std::vector<object_type_id> get_materials() const;
    /// Every stage of the building that the type is a stage of, first to last.
    info_list get_build_line_object_info(std::string_view type_name) const;
    /// Some type lists it among its `contracts`: it is run on that one and never placed by itself.
    bool is_contract(std::string_view type_name) const;

    const cost_algorithm* get_cost_algorithm(std::string_view action) const;
    std::vector<const cost_algorithm*> get_cost_algorithms() const;
    std::vector<std::string> get_mechanics_info_images(std::string_view mechanics) const;

    /// A feature's configuration: a struct that names its member of "config" in `section` and has a constructor from
    /// its `json_view`. Parsed on first use; null when the city has no such member.
    template <class Config>
    const Config* config() const
    {
        const with_facets* record = find_config(Config::section);
        return record ? &record->facet<Config>() : nullptr;
    }

    /// For tests and scenarios. A type or configuration of the same name is replaced; what was handed out stays valid.
    /// A type that takes the type id of another fails, as it does in the city data.
    const object_info& add_object_type(std::string type_name, json_value source);
    void set_config(std::string_view section, json_value source);
    /// Whether the city data gives that member of "config", or something has looked for it so far: one that neither
    /// does configures nothing.
    bool is_config_known(std::string_view section) const;

private:
    class type_loader;

    const with_facets* find_config(std::string_view section) const;
    /// The type of another name that has the record's type id.
    const object_info* find_type_id_owner(std::string_view type_name, json_view record) const;
    info_list infos_where(const std::function<bool(const object_info&)>& test) const;
    void load_configs(const city_data& data);
    json_view keep(json_value source);
    const object_info& add_info(std::string type_name, json_view source);
    void unlist(const object_info& info);

    // Deques, because what they hold is handed out.
    std::deque<json_value> m_sources;
    std::deque<object_info> m_infos;
    std::deque<with_facets> m_config_records;

    std::unordered_map<std::string_view, const object_info*> m_by_name;
    std::unordered_map<object_type_id, const object_info*> m_by_id;
    name_map<info_list> m_by_quest_tag;
    name_map<const object_info*> m_previous_stages;
    name_map<info_list> m_runners; ///< A contract's type name to the types that list it.
    hashed_name_map<const with_facets*> m_configs;
    std::set<std::string, std::less<>> m_data_configs;
    mutable std::set<std::string, std::less<>> m_asked_configs;
};

/// Short for the object factory's look-ups.
const object_info* find_info(std::string_view type_name);
const object_info* find_info(object_type_id type_id);

} // namespace city
