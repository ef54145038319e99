#pragma once

#include "engine/module.h"
#include "engine/startup/startup_platform.h"

#include <memory>
#include <string>
#include <vector>

namespace city {

/// One bundle file still to be stored: the full bundle of a version, or the difference from one version to the next.
struct client_images_bundle_task {
    int from_version = 0;
    int to_version = 0;
    /// The last value that the bundle service reported; a restart keeps it.
    double progress = 0;
    bool download_in_progress = false;
    bool stopted = false; ///< The last download failed and has not been restarted.

    /// The key by which the engine orders the bundles it is given.
    std::string name() const { return from_version == to_version ? "client_images" : "client_images_diff"; }
    vorn_external_bundle_type type() const { return vorn_external_bundle_type::client_images; }
    std::string file_name() const;
    std::string local_path() const;
    std::string net_path() const;
    bool completely_downloaded() const;
};

/// Keeps the downloadable interface images current: in the background below level 15, behind the engine's progress
/// window from then on, with a retry when every pending download has failed.
class city_external_bundle_downloader : public listener {
public:
    using task_ptr = std::shared_ptr<client_images_bundle_task>;

    void init();
    void notify_callback(const notification& event) override;

    void check_all_needed_external_bundles_loaded(bool with_message);
    bool requires_completed() const;
    bool something_is_loading() const { return !m_tasks.empty(); }
    bool is_progress_window_visible() const { return m_window != nullptr; }
    void load_external_bundles();
    void force_download_all_bundles();
    void show_message_for_downloading_external_bundles();
    void download_bundle(const task_ptr& task);
    void add_bundle(const task_ptr& task);
    void remove_completed_bundle(const task_ptr& task);
    void restart_all();
    void check_any_download_stopped();
    void check_all_stopted();
    void create_window();
    void destroy_window();
    void update_progress_window();

    const std::vector<task_ptr>& tasks() const { return m_tasks; }

private:
    std::vector<task_ptr> m_tasks;
    std::unique_ptr<bundle_progress_window> m_window;
};

} // namespace city
