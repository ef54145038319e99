#pragma once

#include "core/bubble_stack.h"
#include "engine/scene/bubble.h"
#include "engine/scene/buildsite.h"
#include "support/throttle.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace city::new_year {

/// Santa's residence: a tap opens the location's order board, and its popup counts down the active order.
class santa_residence_buildsite final : public vorn_buildsite_base {
public:
    static constexpr std::string_view name = "santa_residence_buildsite";

    vorn_action get_default_action(vorn_action_params* params) override;
    bool is_need_transform_render_for_status() override { return true; }
    bool is_need_reload_status_texture() override { return true; }
    std::string get_status_image_path_impl(int subobject) override;
    std::string get_metro_style_info_script() override;
    bool fill_bubble_content_me(bubble_descriptor& bubble) override;
};

/// The residence's popup: its name, the time that the board's active order has left, and the way to the board. The
/// time is taken when it opens and then counted down; a new order or an expiry shows when it opens again, but a
/// deadline that a refusal takes back shows at once.
class santa_residence_bubble final : public bubble {
public:
    static constexpr std::string_view name = "santa_residence_bubble";

private:
    void set_content() override;
    void on_timer(millis tick) override;
    void notify_callback(const notification& event) override;
    /// Shows the countdown from the board's deadline as it now stands, or takes it away when no order runs.
    void show_time_left();

    std::optional<bubble_stack> m_stack;
    /// The deadline that the countdown was started from.
    std::int64_t m_deadline = 0;
    second_countdown m_countdown;
};

} // namespace city::new_year
