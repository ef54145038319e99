#pragma once

#include "engine/ui/dialog.h"
#include "spaceport/chain_descriptor.h"
#include "spaceport/spaceport_utils.h"

#include <string>
#include <vector>

namespace city::spaceport {

/// What a mission unlocks, one cell a prototype or building, under a title that says whether the mission is done.
/// The window is as wide as its cells, within the device's fewest and most.
class mission_reward_info_dlg final : public dialog, public mission_reward_info_params {
public:
    explicit mission_reward_info_dlg(const chain_descriptor* chain) : m_chain(*chain) {}

    void on_init_dialog() override;

private:
    widget create_cell(const widget& list, int index, const rectangle& rect) const;

    const chain_descriptor& m_chain;
};

/// Factories last, assembly factories before them, everything else first; equal weights keep their order.
void sort_rewards(std::vector<std::string>& rewards);

} // namespace city::spaceport
