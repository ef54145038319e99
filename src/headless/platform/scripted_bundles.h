#pragma once

#include "engine/engine.h"
#include "engine/startup/startup_platform.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city::headless {

/// Downloads nothing: each download goes as scripted, by the member "downloads" of the start-up configuration and then
/// by default, and writes a stand-in file into the documents when it succeeds. Each call is a line of the transcript:
/// "bundle download ADDRESS", "bundle downloaded NAME", "bundle download failed REASON", "bundle marked downloaded
/// client_images", "bundles all downloaded" and "add_downloaded_bundle NAME FILE".
class scripted_bundles final : public bundle_link {
public:
    /// How a download goes: the progress values it reports, then the end.
    struct scripted_download {
        std::vector<double> progress{0.5};
        bool succeeds = true;
        std::string reason = "connection lost";
        millis duration = 1000;
    };

    void script(scripted_download next) { m_script.push_back(std::move(next)); }
    /// Scripts how the next download goes: `open script_bundle_download succeeds=false reason=timeout after=500`.
    void add_scenario_steps(engine& host);

    void download(
        const std::string& local_path, const std::string& net_path, bundle_download_delegate delegate) override;
    void advance(millis tick) override;
    void on_bundle_downloaded(vorn_external_bundle_type type) override;
    void on_all_bundles_downloaded() override;
    void add_downloaded_bundle(std::string_view file_name, std::string_view local_path) override;

private:
    struct running {
        std::string local_path;
        bundle_download_delegate delegate;
        scripted_download plan;
        std::optional<millis> started;
        std::size_t reported = 0;
    };

    bool m_has_read_configuration = false;
    std::deque<scripted_download> m_script;
    std::vector<std::shared_ptr<running>> m_running;
};

} // namespace city::headless
