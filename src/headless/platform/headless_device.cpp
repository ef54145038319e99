/*
 * Fills in what the engine is told about its device and build, and reads the start-up settings
 * that can change it. describe_headless_device sets fixed values first; describe_configured_build
 * must come after it, as it overwrites only what the configuration names.
 */
#include "headless/platform/headless_device.h"

#include "engine/engine.h"
#include "engine/platform/device.h"
#include "engine/model/object_factory.h"
#include "engine/platform/http.h"

namespace city::headless {

// A build that is not an integer stays nullopt, so that "not configured" differs from a build of
// 0. A missing video length becomes 3000 ms.
device_startup_config::device_startup_config(json_view source)
    : os_language(source["os_language"].text()), video_length(source["video_length_ms"].integer(3000)),
      downloads(source["downloads"].elements()),
      build(source["build"].as_integer() ? std::optional<int>(static_cast<int>(source["build"].integer())) : std::nullopt),
      revision(source["revision"].as_text())
{
    for (const std::int64_t version : source["stored_bundles"].integers())
        stored_bundles.push_back(static_cast<int>(version));
}

const device_startup_config& device_startup_settings()
{
    // Static, because the function returns a reference: without a configured section the callers
    // share this one object, which holds the defaults.
    static const device_startup_config empty{json_view()};
    const auto* found = framework().object_factory().config<device_startup_config>();
    return found ? *found : empty;
}

void describe_headless_device(engine& host)
{
    device_info& device = host.device();
    device.manufacturer = "Orvikast";
    device.model = "headless";
    device.gpu = "none";
    device.platform_name = "headless";
    device.platform_version = "1.0";

    application_info& application = host.application();
    application.build = 31839;
    application.app_revision = "headless";
    application.textures_download_url = "https://static.example-cdn.test/textures/";

    host.backend_connection().kontragent_app_id = "city-headless";
    host.backend_connection().platform_code = "android_google";
}

void describe_configured_build(engine& host)
{
    const device_startup_config& config = device_startup_settings();
    application_info& application = host.application();
    if (config.build)
        application.build = *config.build;
    if (config.revision)
        application.app_revision = config.revision;
}

} // namespace city::headless
