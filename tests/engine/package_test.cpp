/*
 * Starts engines on packages written in the test itself and checks what they read, what a section
 * lookup costs and which file a mistake is blamed on. A written_package serves its files by path
 * and notes the paths it is asked for, so a test can also tell that a file was not touched. The
 * last test starts from bytes instead: archive_of builds a zip with libzip, and zip_api unpacks it
 * into the fixture's documents in memory.
 */
#include "engine/bare_game.h"
#include "engine/city_data.h"
#include "engine/growth.h"
#include "engine/platform/archives.h"
#include "engine/platform/resources.h"
#include "engine/startup/startup_platform.h"
#include "engine/ui/layouts.h"

#include <zip.h>

namespace city {
namespace {

using testing::HasSubstr;

TEST(package, the_engine_reads_the_city_the_layouts_and_the_bundle_through_its_reader)
{
    // secret.txt lies in the package but outside bundle/, so a name that climbed out would find
    // something to read.
    const written_package package{{"city/a.json", R"({"strings": {"hello": "Hi"}})"},
        {"layouts/deep/er/panel.json", R"({"tag": "panel", "rect": [0, 0, 40, 30]})"},
        {"bundle/welcome.txt", "Welcome"}, {"bundle/empty.txt", ""}, {"secret.txt", "secret"}};
    engine host(package);
    const widget panel = host.windows().desktop().create_child();
    // The name alone finds the layout, though its file lies two folders further down, in
    // layouts/deep/er.
    EXPECT_TRUE(panel.load_content("panel"));
    EXPECT_EQ(panel.rect(), (rectangle{0, 0, 40, 30}));

    const resource_manager& bundle = host.resources_mgr();
    EXPECT_EQ(bundle.open_file_from_bundle("welcome.txt")->read_text_file_from_stream(), "Welcome");
    // An empty file does open, but its text is read as nullopt; a missing file gives no stream at
    // all.
    EXPECT_EQ(bundle.open_file_from_bundle("empty.txt")->read_text_file_from_stream(), std::nullopt);
    EXPECT_FALSE(bundle.open_file_from_bundle("missing.txt"));
    for (const char* outside : {"../secret.txt", "/secret.txt", "a/../../secret.txt", "..\\secret.txt", ""})
        EXPECT_FALSE(bundle.open_file_from_bundle(outside)) << outside;
    // A refusal could still come after a read; the noted paths show that the package was not even
    // asked.
    EXPECT_THAT(package.asked, testing::Each(testing::Not(HasSubstr("secret"))));
}

/// The servers' stand-ins read a section at each answer: what that costs does not grow with the city's files.
TEST(package, a_section_is_found_at_a_cost_apart_from_the_other_files)
{
    const double growth = growth_per_item(2'000, [](int count) {
        std::map<std::string, std::string> files = {{"city/a.json", R"({"places": [1], "empty": null})"}};
        for (int file = 1; file < count; ++file)
            files.emplace(fmt::format("city/f{:05}.json", file), R"({"strings": {}})");
        // The two files with places come first and last by path, so a walk through the files would
        // pass all the others: 1999 of them at a count of 2000.
        files.emplace("city/z.json", R"({"places": [2]})");
        const city_data data{written_package(std::move(files))};
        // A section that is null counts as none, as does one that no file has.
        EXPECT_TRUE(data.sections("empty").empty());
        EXPECT_TRUE(data.sections("missing").empty());
        // Only the lookups are timed, since building the city data grows with the number of files.
        return seconds_of([&] {
            for (int round = 0; round < count; ++round) {
                const auto& places = data.sections("places");
                ASSERT_EQ(places.size(), 2u);
                EXPECT_EQ(places.back().file, "city/z.json");
                EXPECT_EQ(places.front().content.at(0).small(), 1);
            }
        });
    });
    EXPECT_LT(growth, 3);
}

TEST(package, a_mistake_in_it_names_its_file)
{
    const std::pair<written_package, const char*> mistakes[] = {
        {{{"city/a.json", "{}"}, {"city/b.json", "{\n\"strings\": }"}}, "city/b.json: "},
        {{{"city/a.json", "[]"}}, "city/a.json: is no object of sections"},
        {{{"layouts/a.json", "{}"}}, "city: no city data"},
        {{{"city/a.json", "{}"}, {"layouts/one/x.json", "{}"}, {"layouts/two/x.json", "{}"}},
            "layouts/two/x.json: the layout is also in layouts/one/x.json"},
    };
    for (const auto& [package, message] : mistakes)
        EXPECT_THAT([&package = package] { engine{package}; }, testing::ThrowsMessage<error>(HasSubstr(message))) << message;
}

/// An archive of the texts by name, as bytes.
std::string archive_of(const std::vector<std::pair<std::string, std::string>>& entries)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* bytes = zip_source_buffer_create(nullptr, 0, 0, &error);
    // The archive takes over the source and zip_close releases it; this extra reference keeps the
    // written bytes readable until zip_source_free below.
    zip_source_keep(bytes);
    zip_t* archive = zip_open_from_source(bytes, ZIP_TRUNCATE, &error);
    // The last 0 given to zip_source_buffer leaves the text with its owner, and libzip reads it in
    // zip_close, so the entries must live until then.
    for (const auto& [name, text] : entries)
        zip_file_add(archive, name.c_str(), zip_source_buffer(archive, text.data(), text.size(), 0), 0);
    zip_close(archive);
    std::string written;
    zip_source_open(bytes);
    std::array<char, 4096> buffer{};
    // A read gives 0 at the end and -1 on an error; either ends the loop.
    for (zip_int64_t read = 0; (read = zip_source_read(bytes, buffer.data(), buffer.size())) > 0;)
        written.append(buffer.data(), static_cast<std::size_t>(read));
    zip_source_close(bytes);
    zip_source_free(bytes);
    zip_error_fini(&error);
    return written;
}

using documents_test = bare_game;

TEST_F(documents_test, an_archive_is_read_and_unpacked_through_the_documents_service)
{
    held_documents& held = m_documents;
    held.files["help.zip"] = archive_of({{"a/b.txt", "text"}, {"top.txt", "top"}});
    // The held documents take a file only into a folder that exists. content/a is not made here,
    // so the extraction has to make it.
    held.folders.insert("content");
    EXPECT_TRUE(zip_api::extract_files("help.zip", "content"));
    EXPECT_EQ(held.files["content/a/b.txt"], "text");
    EXPECT_EQ(held.files["content/top.txt"], "top");

    // The good entry stands before the bad one, so its absence afterwards shows that one bad entry
    // spoils the whole archive, not just what follows it.
    held.files["bad.zip"] = archive_of({{"fine.txt", "a"}, {"../evil.txt", "b"}});
    EXPECT_FALSE(zip_api::extract_files("bad.zip", "content"));
    EXPECT_FALSE(held.files.contains("content/fine.txt"));
    EXPECT_TRUE(logged("bad.zip holds an entry that leaves its folder: ../evil.txt"));
    EXPECT_FALSE(zip_api::extract_files("missing.zip", "content"));
}

} // namespace
} // namespace city
