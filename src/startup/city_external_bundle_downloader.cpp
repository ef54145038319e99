/*
 * Picks one bundle file to fetch, a full one or a difference, downloads it and hands it to the
 * engine. init() must run before the initial_state_processed event, since that event starts the
 * queued tasks and an empty list counts as finished. m_tasks holds what is still pending; a
 * finished task leaves it, a failed one stays with its stopted flag set. The presence of m_window
 * decides how failures are handled: without it a status change of the command processor restarts
 * the download, with it the error dialog does.
 */
#include "startup/city_external_bundle_downloader.h"

#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialogs.h"

namespace city {
namespace {

/// From this level on, play waits for the bundles.
constexpr int forced_download_level = 15;
constexpr std::int64_t cdn_query_period = 10800;
/// Keeps the reported share above 0 while nothing has come yet.
constexpr double least_progress = 0.00000001;

template <class... Args>
void downloader_log(fmt::format_string<Args...> format, Args&&... args)
{
    vrblog("general", "[city_external_bundle_downloader] {}", fmt::format(format, std::forward<Args>(args)...));
}

std::string full_bundle_path(int version)
{
    return documents().get_documents_path(native_bundles().external_bundle_file_name(version), "zip");
}

/// The versions from `newest` down to 1 whose full bundle is stored, newest first. They are read off the names in the
/// documents folder, so that a newest version of millions costs no look for a file of each number below it.
std::vector<int> stored_full_bundles(int newest)
{
    std::vector<int> versions;
    for (const std::string& name : documents().get_dir_files_list(documents().get_documents_path("", ""))) {
        for (std::size_t start = name.find_first_of("0123456789"); start != std::string::npos;) {
            const std::size_t end = std::min(name.find_first_not_of("0123456789", start), name.size());
            const auto version = to_exact_integer(std::string_view(name).substr(start, end - start));
            // The range test comes first, so the casts to int cannot overflow. The name must then
            // equal the one built from the version, which keeps out other files that merely
            // contain a number.
            if (version && *version >= 1 && *version <= newest &&
                file_api::get_filename(full_bundle_path(static_cast<int>(*version))) == name &&
                documents().file_exist(full_bundle_path(static_cast<int>(*version))))
                versions.push_back(static_cast<int>(*version));
            start = name.find_first_of("0123456789", end);
        }
    }
    std::ranges::sort(versions, std::greater{});
    versions.erase(std::unique(versions.begin(), versions.end()), versions.end());
    return versions;
}

} // namespace

std::string client_images_bundle_task::file_name() const
{
    return from_version == to_version ? native_bundles().external_bundle_file_name(from_version)
                                      : native_bundles().external_diff_file_name(to_version);
}

std::string client_images_bundle_task::local_path() const
{
    return documents().get_documents_path(file_name(), "zip");
}

std::string client_images_bundle_task::net_path() const
{
    // The rand value counts the whole periods in the server time: 25000 seconds give 2, and it
    // stays 2 until 32400, so the address changes only from one period to the next.
    if (is_use_query_cdn())
        return fmt::format("Qelta/ui/{}.zip?rand={}", file_name(),
            framework().clock().server_time() / ms_per_second / cdn_query_period);
    return fmt::format("rev/{}/Qelta/ui/{}.zip", get_client_images_revision(), file_name());
}

bool client_images_bundle_task::completely_downloaded() const
{
    return native_bundles().bundle_exists(local_path(), type());
}

void city_external_bundle_downloader::init()
{
    const int newest = native_bundles().external_bundle_version(vorn_external_bundle_type::client_images);
    if (newest <= 0)
        return;
    const std::vector<int> stored = stored_full_bundles(newest);
    int found = stored.empty() ? 0 : stored.front();
    // A difference covers a single step here, so a stored version more than one behind is of no
    // use. With newest 7, stored 6 and 4 keep 6 and fetch the difference to 7; stored 5 alone is
    // deleted and the full 7 is fetched.
    if (found < newest - 1)
        found = newest;
    for (const int version : stored)
        if (version < found)
            documents().remove_file(full_bundle_path(version));
    // The full bundle is queued even when it is already stored; load_external_bundles() then adds
    // it without a download. The same branch serves newest 1 with nothing stored, where found
    // stays 0.
    if (found > 0 && found < newest)
        m_tasks.push_back(std::make_shared<client_images_bundle_task>(client_images_bundle_task{found, newest}));
    else
        m_tasks.push_back(std::make_shared<client_images_bundle_task>(client_images_bundle_task{newest, newest}));
    downloader_log("to download: {} {} -> {}", m_tasks.back()->name(), m_tasks.back()->from_version, newest);
}

void city_external_bundle_downloader::notify_callback(const notification& event)
{
    if (event.is(events::initial_state_processed)) {
        // The order matters: bundles already stored leave m_tasks here, so the check that follows
        // does not open a window for them.
        load_external_bundles();
        check_all_needed_external_bundles_loaded(false);
    } else if (event.is(events::ruby_level_up)) {
        check_all_needed_external_bundles_loaded(true);
    } else if (event.is(events::command_processor_status_changed)) {
        check_any_download_stopped();
    }
}

bool city_external_bundle_downloader::requires_completed() const
{
    // An empty list passes at every level, so that completion is reported to the engine even below
    // forced_download_level.
    return framework().game().level >= forced_download_level || m_tasks.empty();
}

void city_external_bundle_downloader::check_all_needed_external_bundles_loaded(bool with_message)
{
    if (!requires_completed())
        return;
    if (with_message)
        show_message_for_downloading_external_bundles();
    else
        force_download_all_bundles();
}

void city_external_bundle_downloader::load_external_bundles()
{
    // A copy is walked because remove_completed_bundle() erases from m_tasks, which would
    // invalidate the iterators.
    for (const task_ptr& task : std::vector(m_tasks.rbegin(), m_tasks.rend())) {
        if (task->completely_downloaded()) {
            add_bundle(task);
            remove_completed_bundle(task);
        } else if (!task->download_in_progress) {
            download_bundle(task);
        }
    }
}

void city_external_bundle_downloader::force_download_all_bundles()
{
    if (something_is_loading()) {
        create_window();
        update_progress_window();
    }
    // With the window now open, a download that had already failed in the background brings up the
    // error dialog at once; with no tasks left this reports completion.
    check_all_stopted();
}

void city_external_bundle_downloader::show_message_for_downloading_external_bundles()
{
    if (!something_is_loading())
        return;
    framework().dialogs().show_message_box({
        .type = message_box_plain,
        .dlg_title = tr("*CityWillForceDownloadExternalBundlesCaption", "New files available!"),
        .dlg_text = tr("*CityWillForceDownloadExternalBundles", "Wait until all files will be downloaded"),
        .button_text = tr("*CityOKButton", "OK"),
        .on_ok_callback = guard([this] { force_download_all_bundles(); }),
        .show_close_button = false,
    });
}

void city_external_bundle_downloader::download_bundle(const task_ptr& task)
{
    // The flags are set before the request, so that the result of an error callback running inside
    // the call is not overwritten. The callbacks hold the shared pointer, which keeps the task
    // alive after it has left m_tasks.
    task->download_in_progress = true;
    task->stopted = false;
    native_bundles().download_file(task->local_path(), task->net_path(),
        {
            .on_progress = guard([this, task](double progress) {
                task->progress = progress;
                update_progress_window();
            }),
            .on_complete = guard([this, task] {
                // The task must leave m_tasks before the last two calls: they take an empty list
                // as the sign to close the window and to report completion.
                add_bundle(task);
                native_bundles().mark_external_bundle_downloaded(task->type());
                remove_completed_bundle(task);
                update_progress_window();
                check_all_stopted();
            }),
            .on_error = guard([this, task](const std::string& reason) {
                downloader_log("download of {} failed: {}", task->file_name(), reason);
                task->stopted = true;
                task->download_in_progress = false;
                check_all_stopted();
            }),
        });
}

void city_external_bundle_downloader::add_bundle(const task_ptr& task)
{
    add_downloaded_bundle(task->file_name(), task->local_path());
}

void city_external_bundle_downloader::remove_completed_bundle(const task_ptr& task)
{
    const std::string name = task->name();
    std::erase_if(m_tasks, [&](const task_ptr& each) { return each->name() == name; });
}

void city_external_bundle_downloader::restart_all()
{
    for (const task_ptr& task : std::vector(m_tasks))
        download_bundle(task);
}

void city_external_bundle_downloader::check_any_download_stopped()
{
    if (is_progress_window_visible())
        return;
    for (const task_ptr& task : std::vector(m_tasks))
        if (task->stopted)
            download_bundle(task);
}

void city_external_bundle_downloader::check_all_stopted()
{
    if (!something_is_loading())
        return native_bundles().on_all_external_bundles_download_comlete();
    if (!is_progress_window_visible())
        return;
    if (std::ranges::any_of(m_tasks, [](const task_ptr& task) { return !task->stopted; }))
        return;
    native_bundles().show_external_bundle_download_error(guard([this] { restart_all(); }));
}

void city_external_bundle_downloader::create_window()
{
    if (!m_window)
        m_window = native_bundles().create_progress_window();
    // The field's timer is locked only if a window really exists, since closing that window is
    // what unlocks it.
    if (m_window)
        field().timer_locked = true;
}

void city_external_bundle_downloader::destroy_window()
{
    // m_window is cleared before the dialog is ended, so a call that comes back here meanwhile
    // finds no window to end twice.
    if (const auto closing = std::exchange(m_window, nullptr))
        closing->end_dialog();
    field().timer_locked = false;
}

void city_external_bundle_downloader::update_progress_window()
{
    if (!m_window)
        return;
    // This return also keeps the division below from meeting a size of 0. The share is a plain
    // average: tasks at 0.2 and 0.6 give 0.4.
    if (!something_is_loading())
        return destroy_window();
    double sum = least_progress;
    for (const task_ptr& task : m_tasks)
        sum += task->progress;
    m_window->set_progress(sum / static_cast<double>(m_tasks.size()));
    const std::string_view default_text = "Downloading new interface components: %@%%";
    m_window->set_progress_text_key(is_custom_font_available() ? "*ProgressStatusLoadClientImages" : "", default_text);
}

} // namespace city
