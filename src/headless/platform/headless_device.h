#pragma once

#include "engine/clock.h"
#include "support/json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {
class engine;
}

namespace city::headless {

/// The moment at which every game starts.
constexpr clock_start headless_start{.tick = 10'000, .server_time = 1'700'000'000'000};

/// What only the headless device has of the start-up configuration, member "startup_engine" of "config": its language, the
/// length of its splash video, how its downloads go, one after another, before a scenario scripts more, the build that
/// it says it runs, and the bundles that its documents hold from an earlier run. Read when it is asked, so that a
/// scenario's preparation may change it.
struct device_startup_config {
    static constexpr std::string_view section = "startup_engine";
    explicit device_startup_config(json_view source);

    std::string os_language; ///< A prefix.
    millis video_length = 3000;
    std::vector<json_view> downloads;
    std::optional<int> build;
    std::optional<std::string> revision;
    std::vector<int> stored_bundles; ///< Versions.
};

const device_startup_config& device_startup_settings();

/// What the stand-in's device and build say of themselves.
void describe_headless_device(engine& host);
/// What the configuration says of the build, which wins over the stand-in's own.
void describe_configured_build(engine& host);

} // namespace city::headless
