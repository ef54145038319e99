#pragma once

#include "support/json.h"

#include <string>
#include <string_view>
#include <vector>

namespace city {

struct object_info;

/// One of the game's features as its announcement presents it.
struct announced_feature {
    explicit announced_feature(json_view source);

    const std::vector<std::string>& get_main_building_tags() const { return main_building_tags; }
    /// Every group must hold; a group holds when one of its alternatives does.
    const std::vector<std::vector<std::string>>& get_requires() const { return requires_groups; }

    std::string description_key; ///< Of the name, in the client strings.
    std::string image_key;
    int level = 0;
    int room = 0;
    std::string show_require; ///< An unlocker; empty for every player.
    std::vector<std::string> main_building_tags;
    std::string scheme; ///< "train", "beltway", "gsm", "states" or empty.
    std::vector<std::vector<std::string>> requires_groups;
    int mobile_build = 0; ///< The first application build that has the feature.
};

/// The member "features_announce" of the configuration: the features in the order of their announcement.
struct features_announce_config {
    static constexpr std::string_view section = "features_announce";

    explicit features_announce_config(json_view source) : features(source.records<announced_feature>()) {}

    const std::vector<announced_feature>& get_features_list() const { return features; }

    std::vector<announced_feature> features;
};

/// Null when the city has none.
const features_announce_config* get_features_announce_config();

/// The experience at which the player's level begins; 0 for a level that the table lacks.
amount get_city_experience_for_level(int level);

/// The shop sells it.
bool is_shoppable(const object_info& info);

} // namespace city
