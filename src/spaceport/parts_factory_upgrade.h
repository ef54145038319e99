#pragma once

#include "core/common_upgrade_panel.h"
#include "spaceport/chain_descriptor.h"

#include <string_view>
#include <vector>

namespace city {
class engine;
}

namespace city::spaceport {

/// The upgrade tab of a parts factory: both stages, what the next one costs and gives, and the one or two parts that
/// it unlocks.
class parts_factory_upgrade final : public common_upgrade_panel {
public:
    explicit parts_factory_upgrade(const chain_descriptor* chain);

private:
    void fill_next_stage(const object_info& next) override;
    void fill_unlocked_parts() const;
    void show_part(std::string_view tag, const object_info& part) const;
    void show_upgrade_info() const;

    const chain_descriptor& m_chain;
    const object_info* m_next = nullptr;
    std::vector<const object_info*> new_produce_items;
};

/// Both chains' upgrade panels and their information windows.
void register_parts_factory_upgrade(engine& host);

} // namespace city::spaceport
