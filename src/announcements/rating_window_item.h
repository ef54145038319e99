#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace city::announcements {

/// What the rating window and its statistics know of the moment that brought the prompt.
struct rating_window_item {
    std::string n;                   ///< The statistics event.
    std::optional<std::string> data; ///< Only for a moment that needs data.

    bool operator==(const rating_window_item&) const = default;
};

/// The parameters of `fake_rating_app_dlg`.
struct fake_rating_app_params {
    std::optional<rating_window_item> event_item; ///< Without it the window reports nothing.
    std::string group;                            ///< "test" or "work".
};

constexpr std::string_view fake_rating_app_dlg_name = "fake_rating_app_dlg";

} // namespace city::announcements
