#pragma once

#include "engine/scene/upgrade_panel.h"
#include "engine/ui/dialog.h"

namespace city {
class engine;
}

namespace city::lost_island {

/// The upgrade tab of a leisure buildsite: the stage beside the one it turns into, the progress on the arrow, and what
/// the next stage's arrival drops. The last buildsite's panel shows the final stage's item as what it unlocks.
class lost_island_leisure_upgrade final : public upgrade_panel {
public:
    explicit lost_island_leisure_upgrade(bool is_last_stage) : m_is_last_stage(is_last_stage) {}

    void build_from_resource() override;
    void set_caption_tab(std::string_view caption) override;
    void load_resource() override;
    void set_progress(amount count, amount total_count) override;

private:
    void fill_column(std::string_view column, const object_info& stage, std::optional<int> number) const;
    void fill_drop(const object_info& next);
    void fill_last_drop(const object_info& next);
    void info_button_action() const;

    bool m_is_last_stage;
    double m_arrow_width = 0;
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
