#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace city {

enum lumo_device_model { device_model_other, device_model_phone_6, device_model_phone_6_plus };

/// The device and its screen, as the host tells them at start-up and whenever they change (then it fires
/// `device_info_changed`). A desktop build is neither a phone nor a tablet.
struct device_info {
    /// The screen's size is in pixels; the desktop and its widgets are in layout units.
    double pixels_per_unit() const { return hdpi ? 2 * scale : scale; }

    bool is_phone = true;
    bool is_tablet = false;
    bool hdpi = false;
    double scale = 1;
    double screen_size_cx = 1136;
    double screen_size_cy = 640;
    lumo_device_model device_model = device_model_other;
    std::string manufacturer;
    std::string model;
    std::string gpu;
    /// In bytes, when the system tells.
    std::optional<std::int64_t> total_memory;
    /// The system has warned that memory runs low.
    bool memory_warning = false;
    std::string platform_name;
    std::string platform_version;
    /// Whether the device tells its screen's size (`get_device_info`).
    bool has_device_info = true;
};

/// The build, as the host tells it at start-up.
struct application_info {
    int build = 0;
    std::optional<std::string> app_revision;
    bool is_international = true;
    /// Where downloadable pictures are served from, such as those of wall posts.
    std::string textures_download_url;
};

struct platform_info {
    bool hd_build = false;
    bool is_internet_available = true;
    /// The interface draws blurred backgrounds behind its windows.
    bool blur_enable = true;
    /// The build carries the clans' chat client.
    bool has_chat_client = true;
    /// What the push notification service knows the device by; empty when it has none.
    std::string push_notifications_token;
};

/// The name with "@2x" on a high-density screen.
std::string hdpi_texture_name(std::string_view name);

} // namespace city
