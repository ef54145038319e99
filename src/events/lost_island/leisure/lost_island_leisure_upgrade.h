#pragma once

#include "core/common_upgrade_panel.h"
#include "engine/ui/dialog.h"

#include <optional>
#include <string>

namespace city {
class engine;
}

namespace city::lost_island {

/// The upgrade tab of a leisure buildsite: the stage beside the one it turns into, the progress on the arrow, and what
/// the next stage's arrival drops. The last buildsite's panel shows the final stage's item as what it unlocks.
class lost_island_leisure_upgrade final : public common_upgrade_panel {
public:
    explicit lost_island_leisure_upgrade(bool is_last_stage);

private:
    void fill_next_stage(const object_info& next) override;
    void info_button_action(const object_info& next) override;
    void fill_drop(const object_info& next);
    void fill_last_drop(const object_info& next);

    bool m_is_last_stage;
    std::string m_drop_name;
    amount m_drop_amount = 0;
};

struct leisure_upgrade_info_params {
    const object_info* m_object_info = nullptr;
    bool is_last_stage = false;
    std::string drop_item_name;
    std::optional<amount> drop_item_amount;
};

/// What a leisure stage is and what its arrival drops.
class lost_island_leisure_upgrade_info final : public dialog, public leisure_upgrade_info_params {
private:
    void on_init_dialog() override;
};

void register_lost_island_leisure_upgrade(engine& host);

} // namespace city::lost_island
