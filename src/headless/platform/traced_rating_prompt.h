#pragma once

#include "engine/announcements/native_rating.h"

namespace city::headless {

/// The review window is a line "show_ios_native_rate_window" of the transcript.
class traced_rating_prompt final : public native_rating_prompt {
public:
    void show_native_rate_window() override;
};

} // namespace city::headless
