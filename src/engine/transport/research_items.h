#pragma once

#include "support/json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {

/// One research as the transport window shows it: a copy of the controller's figures, never written back.
struct research_item {
    std::string contract_name; ///< The object type of the research contract.
    std::string name;
    std::string image_name;
    std::string transport_type; ///< The vehicle type whose list the research belongs to.
    int current_level = 0;
    int need_level = 0; ///< Reached, the research is complete.
    bool research_in_progress = false;
    /// Nothing that the next level needs is missing.
    bool check_requires = false;

    const std::vector<std::string>& unlocks_for_start() const { return m_unlocks_for_start; }
    const std::vector<std::string>& require_buildings() const { return m_require_buildings; }
    const std::vector<std::string>& unlocks_complete() const { return m_unlocks_complete; }

    bool is_complete() const { return current_level >= need_level; }
    bool operator==(const research_item&) const = default;

    std::vector<std::string> m_unlocks_for_start;
    std::vector<std::string> m_require_buildings;
    std::vector<std::string> m_unlocks_complete;
};

/// The drawing of a train, made from materials once its researches are done.
struct craft_item {
    std::string ref; ///< The unlocker that the drawing gives.
    bool can_be_crafted = false;
    /// What is still missing; empty when nothing is.
    std::string missed_description;
};

/// The "transport_research" configuration: what can be researched and drawn, and what trains bring.
struct transport_research_config {
    static constexpr std::string_view section = "transport_research";

    struct level {
        explicit level(json_view source);

        std::string unlock; ///< Given when the level is complete.
        std::vector<std::string> requires_unlocks;
    };

    struct research {
        explicit research(json_view source);

        std::string contract_name;
        std::string transport_type;
        millis length = 0; ///< Of each level.
        std::vector<level> levels;
        std::vector<std::string> unlocks_for_start;
        std::vector<std::string> require_buildings;
    };

    struct drawing {
        explicit drawing(json_view source);

        std::vector<std::string> requires_unlocks;
        item_amounts materials;
        std::string missed_description; ///< Shown while a required research is not done.
    };

    struct train {
        explicit train(json_view source);

        std::optional<amount> passengers;
        std::optional<amount> coins;
        std::optional<amount> stops;
        std::string factory; ///< The type of the factory that builds the train.
    };

    explicit transport_research_config(json_view source);

    const research* find_research(std::string_view contract_name) const;
    /// The vehicle type whose researches a type shows: the train types share theirs.
    std::string research_type(std::string_view transport_type) const;

    std::vector<research> researches; ///< In the order in which the window lists them.
    name_map<drawing> drawings;
    name_map<train> trains;
    name_map<std::string> shared_researches;
};

} // namespace city
