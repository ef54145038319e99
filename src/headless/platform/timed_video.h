#pragma once

#include "engine/startup/startup_platform.h"

#include <optional>
#include <string>
#include <string_view>

namespace city::headless {

/// Shows nothing: a video plays for the start-up configuration's `video_length`. Each call is a line of the
/// transcript: "video play FILE", "video played FILE" and "video closed FILE".
class timed_video final : public video_link {
public:
    void play(std::string_view file_name) override;
    void close(std::string_view file_name) override;
    void advance(millis tick) override;

private:
    std::string m_file_name;
    std::optional<millis> m_ends; ///< The tick at which the video ends.
};

} // namespace city::headless
