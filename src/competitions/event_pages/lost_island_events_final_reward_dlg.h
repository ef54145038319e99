#pragma once

#include "engine/ui/dialog.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace city {
struct object_info;
}

namespace city::competitions {

constexpr std::string_view lost_island_events_final_reward_dlg_name = "lost_island_events_final_reward_dlg";

struct lost_island_events_final_reward_dlg_params {
    const city::object_info* object_info = nullptr; ///< The event's final reward.
    std::optional<amount> reward_quantity;
};

/// What the event pays at the end of its quest chain.
class lost_island_events_final_reward_dlg final : public dialog, public lost_island_events_final_reward_dlg_params {
public:
    /// `log_prefix` begins the line of a window opened without its reward.
    explicit lost_island_events_final_reward_dlg(
        std::string layout = std::string(lost_island_events_final_reward_dlg_name),
        std::string log_prefix = "[ lost_island_events_final_reward_dlg::on_init_dialog ] income ")
        : m_layout(std::move(layout)), m_log_prefix(std::move(log_prefix))
    {
    }

private:
    void on_init_dialog() override;
    void notify_callback(const notification& event) override;

    std::string m_layout;
    std::string m_log_prefix;
};

} // namespace city::competitions
