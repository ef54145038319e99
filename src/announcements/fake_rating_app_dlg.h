#pragma once

#include "announcements/rating_window_item.h"
#include "engine/ui/dialog.h"

#include <optional>
#include <string>
#include <string_view>

namespace city::announcements {

/// The in-game rating window: five stars, Not now, and Cancel and Send once a star is chosen. Its layouts and
/// images follow the platform. It closes only by its own buttons.
class fake_rating_app_dlg final : public dialog, public fake_rating_app_params {
public:
    static constexpr int stars_count = 5;
    /// The gap between two stars.
    static constexpr double star_delta_width = 20;

    fake_rating_app_dlg();

    int rate = 0;

private:
    void on_init_dialog() override;
    bool on_end_dialog() override { return false; }

    void non_hdpi_compensator() const;
    void platform_override() const;
    void non_blur_redesign() const;
    void create_stars();
    void bind_buttons();
    void setup_android_style() const;

    void on_star_pressed(int number);
    void close_without_rating();
    void send_rating();
    void basic_statistic_func(std::string_view action, std::optional<int> rating = {}) const;
    std::string get_device_texture_name(std::string_view name) const;

    std::string m_platform_code;
};

/// By the platform code: "ios_", "wstore_", "android_", or the code itself and "_".
std::string get_platform_prefix(std::string_view platform_code, std::string_view name);

} // namespace city::announcements
