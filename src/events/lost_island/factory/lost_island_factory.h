#pragma once

#include "competitions/event_parts/event_factory.h"

#include <string_view>

namespace city::lost_island {

constexpr std::string_view factory_class_name = "lost_island_factory";

/// The island's tool factory: an event factory whose picked tool shows its tooltips over the building and flies
/// nowhere, and whose pick checks its index first.
class lost_island_factory final : public event_parts::event_factory {
public:
    lost_island_factory();

    bool local_proc_pick(const command_params& params, local_state& state, delegate_obj_info& services) override;
    void action_pick_succes_callback(object_type_id contract_id) override;
};

/// The class, its bubble, its production page and its upgrade page.
void register_lost_island_factory(engine& host);

} // namespace city::lost_island
