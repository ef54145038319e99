/*
 * Refreshes a local copy of the help pages by checksum and opens that copy, or a web page in its
 * place, in the embedded browser. A refresh runs through callbacks: each of the two manifests is
 * downloaded to a temporary file and compared with the last accepted one, and the files that
 * differ are fetched, checked and put in place. The temporary manifest replaces the accepted one
 * only once every fetch has ended without an error. The jobs and the set of manifests being
 * downloaded keep two refreshes of one manifest apart. Opening a page first writes the player's
 * data and the logs as scripts into the content folder.
 */
#include "announcements/game_help_manager.h"

#include "core/city_misc_help_functions.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/platform/archives.h"
#include "engine/platform/browser.h"
#include "engine/platform/checksums.h"
#include "engine/platform/device.h"
#include "engine/platform/http.h"
#include "engine/platform/ini.h"
#include "engine/platform/preferences.h"
#include "engine/platform/versions.h"
#include "engine/startup/startup_platform.h"
#include "support/json.h"
#include "support/random.h"
#include "support/text.h"

namespace city::announcements {
namespace {

constexpr std::string_view log_prefix = "[game_help_manager]";
constexpr std::string_view application_manifest = "application_manifest";
constexpr std::string_view content_manifest = "content_manifest";
// Appended at the very end of the address, after any query, because a fragment has to come last.
constexpr std::string_view tickets_page = "#!/helpdesk/tickets";
// Held in 64 bits, so that adding 1 to it does not overflow.
constexpr std::int64_t random_limit = 2147483647;

// Versions are matched as whole strings, not as ranges: "4.4.2" is on the list, while "4.4.3"
// would not match.
constexpr std::array old_android_versions = {"4.0", "4.0.1", "4.0.2", "4.0.3", "4.0.4", "4.1", "4.1.0", "4.1.1",
    "4.1.2", "4.2", "4.2.0", "4.2.1", "4.2.2", "4.3", "4.3.0", "4.3.1", "4.4", "4.4.0", "4.4.1", "4.4.2"};
constexpr std::array old_ios_versions = {"7.0", "7.0.1", "7.0.2", "7.0.3", "7.0.4", "7.0.5", "7.0.6", "7.1", "7.1.1",
    "7.1.2", "8.0", "8.0.1", "8.0.2", "8.1", "8.1.1", "8.1.2", "8.1.3", "8.2", "8.3", "8.4", "8.4.1"};
/// The iPad 2, the first iPad mini and the iPhone 4s.
constexpr std::array old_ios_models = {
    "iPad2,1", "iPad2,2", "iPad2,3", "iPad2,4", "iPad2,5", "iPad2,6", "iPad2,7", "iPhone4,1"};

template <std::size_t Size>
bool is_one_of(const std::array<const char*, Size>& list, std::string_view value)
{
    // Comparing with a string_view compares the characters, not the pointers in the array.
    return std::ranges::find(list, value) != list.end();
}

std::string content_server()
{
    return ini().get_string("help", "content_server", "https://help.invalid/gamefaq/");
}

std::string help_web_page()
{
    return ini().get_string("help", "web_page", "https://desk.invalid/gamefaq/web/index.html");
}

std::string base_folder()
{
    return documents().get_documents_path("help", "");
}

std::string content_folder()
{
    return base_folder() + "/content";
}

bool is_archive(std::string_view path)
{
    return path.ends_with("zip");
}

/// The entries of a manifest file; an unreadable one has none.
std::map<std::string, std::string> read_manifest(const std::string& path)
{
    // For the accepted manifest, no entries means that every listed file counts as changed; for a
    // new one, that nothing is fetched.
    std::map<std::string, std::string> entries;
    const auto text = documents().read_text_file(path);
    const auto parsed = text ? json_value::parse(*text) : std::nullopt;
    if (parsed)
        for (const auto& [name, checksum] : parsed->view().members())
            entries.emplace(name, checksum.text());
    return entries;
}

} // namespace

// One refresh of one manifest, from its arrival to its acceptance or rejection. The download
// callbacks share ownership, so it lives until the last of them is gone, even after it has left
// m_jobs.
struct game_help_manager::manifest_job {
    std::string name;
    std::string path;
    std::string tmp_path;
    bool is_content = false;
    // Relative path to expected checksum, as the newly downloaded manifest lists them.
    std::map<std::string, std::string> files;
    // Downloads still under way, not a total: it goes up before each request and down when that
    // one ends, well or badly.
    int changed_file_count = 0;
    // One failed file is enough to keep the whole new manifest from being accepted.
    bool has_error = false;
};

bool is_inside_content_folder(std::string_view path)
{
    // A colon would begin a scheme or a drive.
    if (path.find(':') != std::string_view::npos)
        return false;
    // The bound includes the end of the path, so an empty path or a trailing slash yields an empty
    // part and is refused. "a/b" gives "a" and "b" and passes; "a/" gives "a" and then an empty
    // part.
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t end = std::min(path.find_first_of("/\\", start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

std::string quoted_script_text(std::string_view text)
{
    // A text of a"b comes out as "a\"b". A line break stays in the output behind its backslash,
    // which a script reads as a continued line.
    std::string quoted = "\"";
    for (const char letter : text) {
        if (letter == '"' || letter == '\\' || letter == '\n')
            quoted += '\\';
        quoted += letter;
    }
    return quoted + "\"";
}

game_help_manager::game_help_manager() : m_random_state(static_cast<std::uint64_t>(framework().clock().server_time()))
{
}

// Yields 0 to 2147483647, both included, and advances the stored state.
std::uint64_t game_help_manager::next_random()
{
    // The same numbers on every run from the same start.
    return city::next_random(m_random_state) % (random_limit + 1);
}

std::string game_help_manager::content_locale() const
{
    // The language fixed by the last refresh wins over the current one, so the config names the
    // locale that the copy was requested in. Before any refresh the current language is used.
    return lang_api::language_prefix(m_content_language.value_or(language().language()));
}

std::string game_help_manager::get_file_network_path(
    bool is_content, std::string_view path, std::string_view query_name, std::string_view query_value) const
{
    std::string address = content_server();
    if (is_content)
        address += fmt::format("{}/{}/", framework().backend_connection().kontragent_app_id, content_locale());
    // The path and the checksum come from the manifest: escaped, they can name no other place or query.
    std::vector<std::string> segments = split_keeping_empty(path, '/');
    // Encoding goes segment by segment so that the slashes between folders survive: "img/logo.png"
    // with "rev" and "abc" ends as "img/logo.png?rev=abc".
    for (std::string& segment : segments)
        segment = percent_encode(segment);
    return fmt::format("{}{}?{}={}", address, join(segments, "/"), query_name, percent_encode(query_value));
}

// The refresh.

void game_help_manager::create_resources()
{
    const vorn_language current = language().language();
    if (current == undefined_language) {
        warnlog("{} no language yet, the help is not refreshed", log_prefix);
        return;
    }
    if (m_content_language != current)
        m_content_language = current;
    // The temporary manifests go to the base folder and the pages below it, so the folders are
    // made before the first download.
    documents().check_create_directory(content_folder());
    download_manifest(application_manifest, false);
    download_manifest(content_manifest, true);
}

void game_help_manager::download_manifest(std::string_view name, bool is_content)
{
    // One refresh of a manifest at a time: a second would share its local files.
    if (m_jobs.contains(name) || m_downloading_manifests.contains(name)) {
        vrblog("general", "{} {} is being refreshed already", log_prefix, name);
        return;
    }
    m_downloading_manifests.emplace(name);
    // The callbacks run after this call may have returned, so they hold a string of their own
    // instead of the view.
    const std::string manifest_name(name);
    framework().http_service().download_file({
        .net_path = get_file_network_path(is_content, "manifest.json", "rand", to_text(next_random())),
        .file_path = fmt::format("{}/{}.json.tmp", base_folder(), name),
        .complete_callback =
            [this, manifest_name, is_content] {
                // The mark is lifted on both outcomes, or this manifest could not be refreshed
                // again. On success the job registered by the next call takes over the guard.
                m_downloading_manifests.erase(manifest_name);
                process_manifest(manifest_name, is_content);
            },
        .error_calback =
            [this, manifest_name] {
                m_downloading_manifests.erase(manifest_name);
                warnlog("{} failed to download {}", log_prefix, manifest_name);
            },
    });
}

void game_help_manager::process_manifest(std::string_view name, bool is_content)
{
    auto job = std::make_shared<manifest_job>();
    job->name = std::string(name);
    job->path = fmt::format("{}/{}.json", base_folder(), name);
    job->tmp_path = job->path + ".tmp";
    job->is_content = is_content;
    job->files = read_manifest(job->tmp_path);
    m_jobs[job->name] = job;

    // Example: if the accepted manifest has a.js with checksum 1, and the new one has a.js with 1
    // and b.js with 2, only b.js is fetched.
    const auto accepted = read_manifest(job->path);
    bool fetched = false;
    for (const auto& [path, checksum] : job->files) {
        if (!is_inside_content_folder(path)) {
            warnlog("{} {} leaves the content folder, skipped", log_prefix, path);
            continue;
        }
        const auto known = accepted.find(path);
        if (known != accepted.end() && known->second == checksum)
            continue;
        fetched = true;
        process_manifest_item(job, path);
    }
    // With no download started, no callback will finish the job, so it is dropped here and the
    // accepted manifest stays.
    if (!fetched) {
        documents().remove_file(job->tmp_path);
        m_jobs.erase(job->name);
    }
}

void game_help_manager::process_manifest_item(const std::shared_ptr<manifest_job>& job, const std::string& path)
{
    // Archives wait in the base folder, under a name that keeps those of the two manifests and of each folder apart.
    const std::string folder = file_api::get_directory(path);
    // In the content manifest, a set.zip in the folder img/icons is stored as
    // content_manifest_img_icons_set.zip, so archives of the same name in different folders do not
    // overwrite one another.
    const std::string destination = is_archive(path)
        ? fmt::format("{}/{}_{}{}", base_folder(), job->name,
              replace_all(folder, "/", "_") + (folder.empty() ? "" : "_"), file_api::get_filename(path))
        : fmt::format("{}/{}", content_folder(), path);
    documents().check_create_directory(file_api::get_directory(destination));

    ++job->changed_file_count;
    framework().http_service().download_file({
        .net_path = get_file_network_path(job->is_content, path, "rev", job->files.at(path)),
        .file_path = destination + ".tmp",
        .complete_callback = [this, job, path, destination] { on_item_downloaded(job, path, destination); },
        .error_calback =
            [this, job, path] {
                warnlog("{} failed to download {}", log_prefix, path);
                job->has_error = true;
                --job->changed_file_count;
                post_process_manifest(job);
            },
    });
}

void game_help_manager::on_item_downloaded(
    const std::shared_ptr<manifest_job>& job, const std::string& path, const std::string& destination)
{
    // The file is checked under its temporary name and renamed only afterwards, so a bad download
    // leaves the previous copy untouched.
    const std::string downloaded = destination + ".tmp";
    // What the browser runs from the copy must be what the manifest lists.
    const std::optional<std::string> content = documents().read_text_file(downloaded);
    // The checksums are compared as text, so the manifest must write them exactly as md5sum does.
    if (!content || md5sum(*content) != job->files.at(path)) {
        warnlog("{} {} does not match its checksum", log_prefix, path);
        documents().remove_file(downloaded);
        job->has_error = true;
    } else if (!documents().rename_file(downloaded, destination)) {
        job->has_error = true;
    } else if (is_archive(path)) {
        if (!extract_files(destination, path)) {
            warnlog("{} failed to extract {}", log_prefix, path);
            job->has_error = true;
        }
        // The archive is needed only for unpacking and goes whether or not that worked.
        documents().remove_file(destination);
    }
    --job->changed_file_count;
    post_process_manifest(job);
}

bool game_help_manager::extract_files(const std::string& archive, const std::string& path) const
{
    // An archive unpacks into the folder it is listed under, or directly into the content folder
    // if it has none.
    const std::string folder = file_api::get_directory(path);
    std::string target = content_folder();
    if (!folder.empty() && folder != "/") {
        target += "/" + folder;
        documents().check_create_directory(target);
    }
    return zip_api::extract_files(archive, target);
}

void game_help_manager::post_process_manifest(const std::shared_ptr<manifest_job>& job)
{
    // Called after every file; only the call that finds no download left settles the job.
    if (job->changed_file_count > 0)
        return;
    // This rename is what accepts the refresh. After an error the old manifest stays, so the next
    // refresh sees the same differences and fetches those files again, including the ones that had
    // arrived.
    if (job->has_error)
        documents().remove_file(job->tmp_path);
    else
        documents().rename_file(job->tmp_path, job->path);
    conlog("{} {} {}", log_prefix, job->name, job->has_error ? "kept the accepted manifest" : "accepted");
    m_jobs.erase(job->name);
}

// The pages.

std::string game_help_manager::get_config() const
{
    std::string uid = game().user_id;
    // Without a user id in the game, the one stored in the preferences is used.
    if (uid.empty())
        uid = framework().preferences().get_string("autofeedback", "user_id", "");
    // A missing setting counts as "prod", and any other value turns the dev flag on.
    const bool is_dev = ini().get_string("network", "use_server", "prod") != "prod";
    return fmt::format("{{uid:{},locale:{},key:{},email:{},dev:{},push_token:{},platform:{}}}", quoted_script_text(uid),
        quoted_script_text(content_locale()), quoted_script_text(framework().backend_connection().kontragent_app_id),
        quoted_script_text(""), is_dev ? "true" : "false",
        quoted_script_text(framework().platform().push_notifications_token),
        quoted_script_text(framework().device().platform_name));
}

void game_help_manager::create_config_file() const
{
    documents().check_create_directory(content_folder());
    documents().write_text_file(content_folder() + "/config.js", "window.CONFIG = " + get_config());
}

void game_help_manager::create_log_file() const
{
    const std::string path = content_folder() + "/log_file.js";
    // The old log goes first, so that a failed export does not leave an earlier one for the page
    // to load.
    documents().remove_file(path);
    if (support_mgr().write_logs_base64(path) != true)
        return;
    // The export holds bare base64 text; it is read back and wrapped in an assignment so that the
    // page can load it as a script.
    const auto logs = documents().read_text_file(path);
    if (!logs || !documents().write_text_file(path, "window.log_file = " + quoted_script_text(*logs)))
        documents().remove_file(path);
}

bool game_help_manager::show_help_dialog_impl(std::string_view page)
{
    // Both scripts must be on disk before the browser loads the page that sits beside them.
    create_config_file();
    create_log_file();
    const html_browser* browser = get_html_browser();
    bool is_open = browser && browser->show();
    if (is_open) {
        const std::string index = content_folder() + "/index.html";
        // Until a refresh has delivered index.html, the web page is opened, with the config passed
        // in its query instead of config.js.
        const std::string address = documents().file_exist(index)
            ? fmt::format("file://{}{}", index, page)
            : fmt::format("{}?c={}{}", help_web_page(), base64_encode(get_config()), page);
        is_open = browser->open(address);
    }
    // Reached when there is no browser, when it does not show, or when it does not open the
    // address; the player is then sent to support another way.
    if (!is_open)
        support_mgr().process_contact_to_support();
    return is_open;
}

bool game_help_manager::show_help_dialog()
{
    return show_help_dialog_impl("");
}

bool game_help_manager::show_contact_us_dialog()
{
    return show_help_dialog_impl(tickets_page);
}

bool game_help_manager::is_game_help_supported_platform_version() const
{
    if (!framework().version_provider().is_class_supported("faq_support") || is_wphone_build())
        return false;
    const device_info& device = framework().device();
    if (is_android_build() && is_one_of(old_android_versions, device.platform_version))
        return false;
    if (is_ios_build() &&
        (is_one_of(old_ios_versions, device.platform_version) || is_one_of(old_ios_models, device.model)))
        return false;
    return true;
}

game_help_manager& get_game_help_manager()
{
    if (auto* loaded = framework().find_component<game_help_manager>())
        return *loaded;
    // Only the call that creates the component starts a refresh; later calls return the same
    // instance, and bringing the copy up to date again takes a call of create_resources.
    auto& manager = framework().add_component<game_help_manager>();
    if (manager.is_platform_supported())
        manager.create_resources();
    return manager;
}

} // namespace city::announcements
