#pragma once

#include "core/common_upgrade_panel.h"

#include <string_view>
#include <vector>

namespace city {
class engine;
}

namespace city::furniture {

/// The information window about a furniture workshop's next stage.
constexpr std::string_view furniture_workshop_upgrade_info_name = "furniture_workshop_upgrade_info";

/// The upgrade tab of a furniture workshop: both stages, what the next one costs and gives, and the one or two
/// furniture items that it unlocks.
class furniture_workshop_upgrade final : public common_upgrade_panel {
public:
    furniture_workshop_upgrade();

private:
    void fill_next_stage(const object_info& next) override;
    void fill_unlocked_items() const;
    void show_item(std::string_view tag, const object_info& item) const;
    void show_upgrade_info() const;

    const object_info* m_next = nullptr;
    std::vector<const object_info*> new_produce_items;
};

void register_furniture_workshop_upgrade(engine& host);

} // namespace city::furniture
