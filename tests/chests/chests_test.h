#pragma once

#include "chests/trunk_manager.h"
#include "harness/game_test.h"

namespace city::chests {

/// The step that loads a record's text into the country's attribute.
inline std::string attribute_state(std::string_view attribute, std::string_view json)
{
    std::string escaped;
    for (const char c : json) {
        if (c == '"' || c == '\\')
            escaped += '\\';
        escaped += c;
    }
    return fmt::format(R"(state {{"country": {{"${}": "{}"}}}})", attribute, escaped);
}

/// The sample city's chests: bronze opens in an hour, silver in two, gold at once; forcing costs 2 a started 10
/// minutes. The action runs for a day with an hour's buffer.
class chests_test : public game_test {
protected:
    chests_test() { play("open set_mechanics_probability mechanic=new_chest value=-1"); }

    static trunk_manager& manager() { return *get_trunk_manager(); }

    /// Loads the record into the country's attribute.
    void record(std::string_view json) { play(attribute_state("chest_with_surprise", json)); }

    /// A started edition with the chests given, running for another day.
    void running(std::string_view chests)
    {
        record(fmt::format(R"({{"v":3,"sv":3,"ftl":86400,"chests":{}}})", chests));
    }

    json_value saved() const { return *json_value::parse(manager().get_trunks_json()); }
};

} // namespace city::chests
