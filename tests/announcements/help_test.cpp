/*
 * Checks how the help content is fetched, unpacked and given the player's data, and when the help
 * view may be shown. The manager reads a common and a language manifest, downloads the listed
 * files into the content folder, unpacks archives there and writes scripts with the configuration
 * and the log. If that copy is missing, the desk page is opened on the web with the same
 * configuration in its address. The path and archive tests guard the rule that nothing named by a
 * manifest or an archive is written outside its folder.
 */
#include "announcements/game_help_manager.h"
#include "engine/model/game.h"
#include "engine/platform/archives.h"
#include "engine/platform/checksums.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/platform/versions.h"
#include "engine/startup/startup_platform.h"
#include "harness/game_test.h"

#include <zip.h>

namespace city::announcements {
namespace {

std::string content(std::string_view path)
{
    return documents()
        .read_text_file(documents().get_documents_path("help", "") + "/content/" + std::string(path))
        .value_or("<none>");
}

/// An archive of stored entries, by name; an entry of a name that ends in "@" is a link to the rest.
std::string make_archive(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries)
{
    int error = 0;
    // ZIP_TRUNCATE drops the entries of an earlier archive at this path; the loop over bad
    // archives reuses one file name and depends on it.
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const auto& [name, text] : entries) {
        // The source keeps a pointer to the text and does not copy it. The bytes are read in
        // zip_close, so the entries must live until then, which the caller's argument ensures.
        zip_source_t* source = zip_source_buffer(archive, text.data(), text.size(), 0);
        const bool is_link = name.ends_with("@");
        // The "@" is a mark for this helper alone: "link@" is stored as "link", and its text
        // becomes the target of the link.
        const auto index = zip_file_add(archive, (is_link ? name.substr(0, name.size() - 1) : name).c_str(), source, 0);
        if (is_link)
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, 3, (0120777u) << 16);
    }
    // The archive reaches the disk here; before this call there is no finished file to unpack.
    zip_close(archive);
    return path;
}

class help_test : public game_test {};

TEST_F(help_test, the_refresh_unpacks_archives_into_their_folder_and_the_help_gets_the_players_data)
{
    play("open game_help_create_resources");
    EXPECT_EQ(content("articles/harbour.html"), "<h1>The harbour</h1><p>Ships bring goods to your city.</p>\n");
    EXPECT_NE(content("articles/first_steps.html"), "<none>");
    // The downloaded pack is deleted once its files are unpacked.
    EXPECT_FALSE(
        documents().file_exist(documents().get_documents_path("help", "") + "/content_manifest_articles_pack.zip"));

    // The quote inside the token would end the script string early if it were written as it is;
    // the expected text shows it escaped.
    m_engine.platform().push_notifications_token = "tok\"en";
    play("open show_help_dialog");
    EXPECT_EQ(content("config.js"),
        "window.CONFIG = {uid:\"1001\",locale:\"en\",key:\"city-headless\",email:\"\","
        "dev:false,push_token:\"tok\\\"en\",platform:\"headless\"}");
    // A result of 0 from rfind with start 0 means that the text begins with this prefix; the rest
    // of the log varies.
    EXPECT_EQ(content("log_file.js").rfind("window.log_file = \"", 0), 0u);
}

TEST_F(help_test, without_a_local_copy_the_desk_page_gets_the_data_in_its_address)
{
    // Two refusals are queued because a refresh asks for two manifests. With both refused there is
    // no local copy to open.
    play("http refuse manifest.json\nhttp refuse manifest.json\nopen show_contact_us_dialog");
    // With no user id in the game, the one stored in the preferences is used, so the configuration
    // starts with 77.
    m_engine.game().user_id = "";
    m_engine.preferences().set_string("autofeedback", "user_id", "77");
    auto& manager = get_game_help_manager();
    const std::string config = manager.get_config();
    EXPECT_EQ(config.rfind("{uid:\"77\",", 0), 0u);
    mark();
    EXPECT_TRUE(manager.show_contact_us_dialog());
    EXPECT_EQ(traced("html_browser open").at(0),
        fmt::format("html_browser open https://desk.invalid/gamefaq/web/index.html"
                    "?c={}#!/helpdesk/tickets true",
            base64_encode(config)));
}

TEST_F(help_test, without_a_language_nothing_is_fetched)
{
    // The language is part of the manifest choice, so without one not even the common manifest is
    // requested. Once it is set, both are, which gives the 2 below.
    language().set_language(undefined_language);
    mark();
    get_game_help_manager().create_resources();
    EXPECT_TRUE(traced("http GET").empty());
    language().set_language(en_lang);
    get_game_help_manager().create_resources();
    EXPECT_EQ(traced("http GET").size(), 2u);
}

TEST_F(help_test, an_archive_that_reaches_outside_its_folder_unpacks_nothing)
{
    const std::string folder = documents().get_documents_path("unpacked", "");
    documents().check_create_directory(folder);
    const std::string base = documents().get_documents_path("", "");
    // Each bad archive begins with a harmless file. Its absence afterwards proves that all entries
    // are checked before the first one is written, so a refused archive leaves no partial result.
    for (const auto& bad : std::vector<std::vector<std::pair<std::string, std::string>>>{
             {{"fine.txt", "a"}, {"../evil.txt", "b"}}, {{"fine.txt", "a"}, {"/tmp/evil.txt", "b"}},
             {{"fine.txt", "a"}, {"deep/../../evil.txt", "b"}}, {{"fine.txt", "a"}, {"link@", "/etc/passwd"}}}) {
        EXPECT_FALSE(zip_api::extract_files(make_archive(base + "bad.zip", bad), folder)) << bad[1].first;
        EXPECT_FALSE(documents().file_exist(folder + "/fine.txt")) << bad[1].first;
    }
    EXPECT_TRUE(zip_api::extract_files(make_archive(base + "good.zip", {{"a/b.txt", "text"}}), folder));
    EXPECT_EQ(documents().read_text_file(folder + "/a/b.txt"), "text");
    EXPECT_FALSE(zip_api::extract_files(base + "missing.zip", folder));
}

TEST_F(help_test, paths_of_the_manifests_stay_inside_the_content_folder)
{
    // Dots inside a name are allowed: "a..b" and "..x" are ordinary names. What is refused below
    // is a whole segment of "." or "..", an empty segment, a backslash, a drive or a full address.
    for (const auto* path : {"index.html", "a/b/c.js", "a..b/c", "..x"})
        EXPECT_TRUE(is_inside_content_folder(path)) << path;
    for (const auto* path : {"", "/etc/passwd", "../x", "a/../../x", "a/..", "..\\x", "C:/x", ".", "./a", "a/./b",
             "a//b", "a/", "https://help.invalid/x"})
        EXPECT_FALSE(is_inside_content_folder(path)) << path;
    // A line break becomes a backslash followed by n, so the quoted text stays on one line of the
    // script.
    EXPECT_EQ(quoted_script_text("a\"b\\c\nd"), "\"a\\\"b\\\\c\\\nd\"");
}

TEST_F(help_test, a_listed_file_is_fetched_from_an_address_that_its_path_and_checksum_cannot_change)
{
    play(R"(http answer gamefaq/manifest.json {"a b/c?d#e.html": "x&y=1", "./index.html": "1", "app//help.js": "1"}
        http refuse en/manifest.json
        mark
        open game_help_create_resources
        expect line "http GET https://help.invalid/gamefaq/a%20b/c%3Fd%23e.html?rev=x%26y%3D1"
        expect log "[game_help_manager] ./index.html leaves the content folder, skipped"
        expect log "[game_help_manager] app//help.js leaves the content folder, skipped")");
    // Two manifests and one listed file make 3; the two skipped paths cause no request.
    EXPECT_EQ(traced("http GET").size(), 3u);
}

TEST_F(help_test, the_help_view_is_held_back_on_old_systems_only)
{
    struct row {
        std::string_view revision;
        std::string_view version;
        std::string_view model;
        bool supported;
    };
    // The rows sit on both sides of each limit: 4.4.2 fails and 4.4.4 passes, 8.4.1 fails and
    // 8.4.2 passes. The iPhone4,1 row fails on its model despite the newer system. The platform is
    // taken from the text of the revision.
    const row rows[] = {
        {"headless android 1.2", "4.4.2", "", false},
        {"headless android 1.2", "4.4.4", "", true},
        {"headless iOS 1.2", "8.4.1", "iPhone7,2", false},
        {"headless iOS 1.2", "9.0", "iPhone4,1", false},
        {"headless iOS 1.2", "8.4.2", "iPhone7,2", true},
        {"headless wphone 1.2", "10", "", false},
    };
    for (const row& each : rows) {
        m_engine.application().app_revision = std::string(each.revision);
        m_engine.device().platform_version = std::string(each.version);
        m_engine.device().model = std::string(each.model);
        EXPECT_EQ(get_game_help_manager().is_game_help_supported_platform_version(), each.supported)
            << each.revision << " " << each.version;
    }
    m_engine.application().app_revision = "headless android";
    // The version is still "10" from the last row, high enough for android, so the refusal comes
    // from the switched-off class alone.
    m_engine.version_provider().set_class_supported("faq_support", false);
    EXPECT_FALSE(get_game_help_manager().is_game_help_supported_platform_version());
}

} // namespace
} // namespace city::announcements
