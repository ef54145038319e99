/*
 * Reads the feature announcements and the level thresholds from the game's configuration. Each
 * configuration type names its own section and builds itself from the JSON there; the object
 * factory hands it out by type, as a pointer that is null when the section is absent.
 */
#include "engine/announcements/features_announce.h"

#include "engine/engine.h"
#include "engine/model/object_factory.h"
#include "support/containers.h"

namespace city {
namespace {

/// The experience at which each level begins, from level 1 on.
struct experience_levels {
    static constexpr std::string_view section = "levels";

    explicit experience_levels(json_view source) : thresholds(source.integers()) {}

    std::vector<amount> thresholds;
};

} // namespace

announced_feature::announced_feature(json_view source)
    : description_key(source["description_key"].text()), image_key(source["image_key"].text()),
      level(source["level"].small()), room(source["room"].small()), show_require(source["show_require"].text()),
      main_building_tags(source["main_building_tags"].texts()), scheme(source["scheme"].text()),
      mobile_build(source["mobile_build"].small())
{
    // Each element stays a group of its own: [["a","b"],["c"]] asks for a or b, and also for c.
    for (const json_view group : source["requires"].elements())
        requires_groups.push_back(group.texts());
}

const features_announce_config* get_features_announce_config()
{
    return framework().object_factory().config<features_announce_config>();
}

amount get_city_experience_for_level(int level)
{
    const auto* levels = framework().object_factory().config<experience_levels>();
    // Level 1 sits at index 0, so with thresholds 0, 50, 120 level 3 reads index 2 and gives 120.
    // A missing table and a missing level both end as 0, which callers can't tell from a real
    // threshold of 0.
    const amount* threshold = levels ? element_at(levels->thresholds, level - 1) : nullptr;
    return threshold ? *threshold : 0;
}

bool is_shoppable(const object_info& info)
{
    return !info.shop_department.empty();
}

} // namespace city
