/*
 * Checks requests, downloads and resources against links that live inside each test, then the
 * formatting of numbers and user names. Some links answer inside the very call that asks them,
 * which shows whether the service holds the answer back until a turn; the resource link keeps the
 * callback, so the test chooses when a download ends. The last two tests call plain functions and
 * need no running engine.
 */
#include "engine/bare_game.h"
#include "engine/platform/formats.h"
#include "engine/platform/http.h"
#include "engine/platform/networks.h"
#include "engine/platform/resources.h"

namespace city {
namespace {

using platform = bare_game;

TEST_F(platform, a_request_is_answered_once_and_never_inside_the_call)
{
    struct : http_link {
        void send(const http_request& request) override
        {
            // Two answers come under one serial, a text and then a failure. Only the first may be
            // heard, so the second must not add a "failed" for this request.
            framework().http_service().on_answer(request.serial, "re: " + request.body);
            framework().http_service().on_answer(request.serial, std::nullopt);
        }
    } echo;

    std::vector<std::string> heard;
    vorn_net_param_scripting param;
    // Encoding goes byte by byte: the two UTF-8 bytes of the accented letter become %C3%A9, the
    // space %20 and the ampersand %26, while the tilde stays.
    param.request_params = percent_encode("a b&\xC3\xA9~");
    param.complete_callback = [&](const auto& reply) { heard.push_back(reply.data); };
    param.error_calback = [&](const auto&) { heard.push_back("failed"); };

    http_client& http = framework().http_service();
    http.set_link(&echo);
    http.download("https://game.invalid/a", param);
    http.set_link(nullptr);
    // Without a link the request fails, but this too is told on the next turn and not inside the
    // call.
    http.download("https://game.invalid/b", param);
    EXPECT_TRUE(heard.empty());

    framework().turn();
    EXPECT_EQ(heard, (std::vector<std::string>{"re: a%20b%26%C3%A9~", "failed"}));
}

TEST_F(platform, a_download_into_a_file_fails_where_no_documents_folder_is_plugged_in)
{
    struct : http_link {
        void send(const http_request& request) override
        {
            // The network delivers the whole text, so what is left to fail is writing it.
            framework().http_service().on_answer(request.serial, "the file");
        }
    } network;

    std::vector<std::string> heard;
    http_client& http = framework().http_service();
    http.set_link(&network);
    http.download_file({"https://game.invalid/pictures/ada.png", "pictures/ada.png", [&] { heard.push_back("written"); },
        [&] { heard.push_back("failed"); }});
    http.set_link(nullptr);
    framework().turn();
    EXPECT_EQ(heard, std::vector<std::string>{"failed"});
}

TEST_F(platform, a_resource_off_the_device_is_asked_of_the_link_once_and_ready_when_it_arrives)
{
    struct : resource_link {
        void download(std::string_view name, std::function<void(bool arrived)> done) override
        {
            asked.emplace_back(name);
            // Holds one callback, that of the latest request; arrive and fail need a download to
            // have been asked for first.
            answer = std::move(done);
        }
        void arrive() { answer(true); }
        void fail() { answer(false); }
        std::vector<std::string> asked;
        std::function<void(bool)> answer;
    } link;
    resource_manager& resources = framework().resources_mgr();
    // A resource without a status set, as music/here below, counts as being on the device and is
    // ready at once.
    resources.set_status("music/late", resource_status::not_downloaded);
    vorn_resource& music = *resources.get_resource(resource_type_mp3, "music/late");
    EXPECT_TRUE(resources.get_resource(resource_type_mp3, "music/here")->ready);

    music.touch();
    EXPECT_FALSE(music.ready) << "without a link nothing arrives";

    framework().plug_in<resource_link>(&link);
    // The touch made without a link does not count as a request, so this one asks. The next finds
    // the download under way and asks nothing, and music/here needs none.
    music.touch();
    music.touch();
    resources.get_resource(resource_type_mp3, "music/here")->touch();
    EXPECT_EQ(link.asked, std::vector<std::string>{"music/late"});
    EXPECT_FALSE(music.ready);

    // A download that failed is asked for again the next time the resource is wanted.
    link.fail();
    EXPECT_FALSE(music.ready);
    music.touch();
    EXPECT_EQ(link.asked, (std::vector<std::string>{"music/late", "music/late"}));
    link.arrive();
    EXPECT_TRUE(music.ready);
    // Once ready, a touch asks for nothing more, so the count stays at the two requests made
    // before.
    music.touch();
    EXPECT_EQ(link.asked.size(), 2u);
    framework().plug_in<resource_link>(nullptr);
}

TEST(digit_grouping, groups_the_whole_part_and_keeps_the_fraction)
{
    const format_service formats;
    // The sign is no digit of a group, so -2500.5 becomes -2,500.5; three digits get no comma, and
    // a fraction below one keeps its leading zero.
    const std::pair<double, std::string_view> cases[] = {
        {0, "0"}, {999, "999"}, {1308.04, "1,308.04"}, {1234567, "1,234,567"}, {-2500.5, "-2,500.5"}, {0.25, "0.25"}};
    for (const auto& [number, text] : cases)
        EXPECT_EQ(formats.format_digit_grouping_decimal(number), text) << number;
}

TEST(user_name, falls_back_to_the_city)
{
    using namespace social_api;
    EXPECT_EQ(get_normalized_user_name_impl("Ada", "Vell", "Fernby", "", user_name_person), "Ada Vell");
    // A missing first name leaves no space in front of the other.
    EXPECT_EQ(get_normalized_user_name_impl("", "Vell", "Fernby", "", user_name_person), "Vell");
    // A name of only spaces counts as empty, so with both names missing the city stands in.
    EXPECT_EQ(get_normalized_user_name_impl(" ", "", "Fernby", "", user_name_person), "Fernby");
}

} // namespace
} // namespace city
