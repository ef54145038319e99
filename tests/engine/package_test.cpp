#include "engine/bare_game.h"
#include "engine/platform/resources.h"
#include "engine/ui/layouts.h"

namespace city {
namespace {

using testing::HasSubstr;

TEST(package, the_engine_reads_the_city_the_layouts_and_the_bundle_through_its_reader)
{
    const written_package package{{"city/a.json", R"({"strings": {"hello": "Hi"}})"},
        {"layouts/deep/er/panel.json", R"({"tag": "panel", "rect": [0, 0, 40, 30]})"},
        {"bundle/welcome.txt", "Welcome"}, {"bundle/empty.txt", ""}, {"secret.txt", "secret"}};
    engine host(package);
    const widget panel = host.windows().desktop().create_child();
    EXPECT_TRUE(panel.load_content("panel"));
    EXPECT_EQ(panel.rect(), (rectangle{0, 0, 40, 30}));

    const resource_manager& bundle = host.resources_mgr();
    EXPECT_EQ(bundle.open_file_from_bundle("welcome.txt")->read_text_file_from_stream(), "Welcome");
    EXPECT_EQ(bundle.open_file_from_bundle("empty.txt")->read_text_file_from_stream(), std::nullopt);
    EXPECT_FALSE(bundle.open_file_from_bundle("missing.txt"));
    for (const char* outside : {"../secret.txt", "/secret.txt", "a/../../secret.txt", "..\\secret.txt", ""})
        EXPECT_FALSE(bundle.open_file_from_bundle(outside)) << outside;
    EXPECT_THAT(package.asked, testing::Each(testing::Not(HasSubstr("secret"))));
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
        EXPECT_THAT([&] { engine{package}; }, testing::ThrowsMessage<error>(HasSubstr(message))) << message;
}

} // namespace
} // namespace city
