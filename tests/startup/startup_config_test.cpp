/*
 * Checks the values that the loading screen derives from device, build number and configuration,
 * then drives the screen itself in a running game. The splash tests share state: splash_config()
 * and splash_module() hand out objects that the tested code also uses, so a test writes its flags,
 * device or build first and calls the function afterwards. Scripts passed to play move the device
 * and the widgets, while plain expectations read the values behind them.
 */
#include "engine/engine.h"
#include "engine/platform/device.h"
#include "engine/startup/startup_platform.h"
#include "harness/game_test.h"
#include "startup/city_select_language_config.h"
#include "startup/gdpr_dlg.h"
#include "startup/splash_screen.h"

namespace city {
namespace {

using loading_screen = game_test;

TEST_F(loading_screen, sizes_follow_the_phone_class)
{
    // This refers to the shared configuration itself, so the assignment in the loop clears the
    // previous case's flag before the size functions read it. The 6 plus has its own caption width
    // but takes its bar width from the phone_6 entry.
    splash_screen_config& config = splash_config();
    const struct {
        bool splash_screen_config::*flag;
        double caption_width;
        std::string_view detailed;
    } cases[] = {
        {&splash_screen_config::is_phone_small_screen_size, 200, "phone"},
        {&splash_screen_config::is_phone_5_screen_size, 205.588 * 0.873, "phone_5"},
        {&splash_screen_config::is_phone_6_screen_size, 205.588 * 1.094, "phone_6"},
        {&splash_screen_config::is_phone_6_plus_screen_size, 205.588, "phone_6"},
    };
    for (const auto& [flag, caption_width, detailed] : cases) {
        config = splash_screen_config();
        config.*flag = true;
        EXPECT_DOUBLE_EQ(get_caption_image_width(), caption_width) << detailed;
        EXPECT_EQ(get_progress_bar_width(), local_config()["progress_bar"]["width"][detailed].number()) << detailed;
    }
}

TEST_F(loading_screen, phones_take_the_class_of_their_screen)
{
    // Read from the configuration so that the last two cases stay on either side of it: on the
    // same 1280x800 screen, threshold + 1 gives the phone_6 class and the threshold itself the hd
    // class.
    const int high_res_threshold = local_config()["builds"]["support_android_high_res"].integer();
    const struct {
        std::string_view device;
        int build;
        bool splash_screen_config::*flag;
    } cases[] = {
        // A low-density screen is small whatever its size; the others come after it, as hdpi stays on.
        {"phone pixels=1334x750", 0, &splash_screen_config::is_phone_small_screen_size},
        {"phone hdpi pixels=1136x640", 0, &splash_screen_config::is_phone_5_screen_size},
        {"phone hdpi pixels=750x1334", 0, &splash_screen_config::is_phone_6_screen_size},
        {"phone hdpi pixels=2208x1242", 0, &splash_screen_config::is_phone_6_plus_screen_size},
        {"phone hdpi pixels=1792x828", 0, &splash_screen_config::is_phone_6_plus_screen_size},
        {"phone hdpi pixels=1280x800", high_res_threshold + 1, &splash_screen_config::is_phone_6_screen_size},
        {"phone hdpi pixels=1280x800", high_res_threshold, &splash_screen_config::is_phone_hd_screen_size},
    };
    for (const auto& [device, build, flag] : cases) {
        play(fmt::format("device {}", device));
        framework().application().build = build;
        // A fresh configuration keeps the class of the previous device out of the sum below.
        // Device and build must be in place by now, because set_phone_setting takes no arguments
        // and chooses by them.
        splash_config() = splash_screen_config();
        set_phone_setting();
        const splash_screen_config& config = splash_config();
        const int classes = config.is_phone_small_screen_size + config.is_phone_hd_screen_size +
            config.is_phone_5_screen_size + config.is_phone_6_screen_size + config.is_phone_6_plus_screen_size;
        EXPECT_TRUE(config.*flag) << device << " build " << build;
        EXPECT_EQ(classes, 1) << device << " build " << build;
    }
    play("device tablet");
    splash_config() = splash_screen_config();
    set_phone_setting();
    EXPECT_FALSE(splash_config().is_phone_hd_screen_size || splash_config().is_phone_small_screen_size);
}

TEST_F(loading_screen, build_checks_need_a_build_above_the_threshold)
{
    framework().application().build = 12800;
    EXPECT_FALSE(is_support_redesign_logo());
    framework().application().build = 12801;
    EXPECT_TRUE(is_support_redesign_logo());
}

TEST_F(loading_screen, platform_version_from_eight_on)
{
    // Naming std::pair once lets the type of the whole list be deduced. "12.4.1" would fail a
    // comparison as text, where "12" sorts before "8"; a version with no number in it is refused.
    for (const auto& [version, expected] :
        {std::pair{"7.1", false}, {"8", true}, {"8.0", true}, {"12.4.1", true}, {"", false}, {"beta", false}}) {
        framework().device().platform_version = version;
        EXPECT_EQ(compare_version(), expected) << version;
    }
}

TEST_F(loading_screen, hints_without_a_choice_or_with_equal_wordings_are_neutral)
{
    EXPECT_TRUE(unisex_hint("Come back every day."));
    EXPECT_TRUE(unisex_hint("[sex:Ready|Ready] to build?"));
    EXPECT_FALSE(unisex_hint("[sex:Pronto|Pronta] a costruire?"));
}

TEST_F(loading_screen, language_grid_keeps_to_five_rows)
{
    using namespace select_language_config;
    // A column is added only when five rows are full: 10 languages fit 2 x 5, while 11 take a
    // third column and so ceil(11 / 3) = 4 rows. A single language still gets two columns.
    const struct {
        int count, columns, rows;
    } cases[] = {
        {1, 2, 1}, {2, 2, 1}, {9, 2, 5}, {10, 2, 5}, {11, 3, 4}, {12, 3, 4}, {13, 3, 5}, {15, 3, 5}, {16, 4, 4}};
    for (const auto& [count, columns, rows] : cases) {
        const auto grid = get_rows_columns_count(count);
        ASSERT_TRUE(grid) << count;
        EXPECT_EQ(std::pair(grid->columns_count, grid->rows_count), std::pair(columns, rows)) << count;
    }
    EXPECT_FALSE(get_rows_columns_count(0));
    EXPECT_EQ(get_background_size({3, 4}), vector2(360, 160));
    // On the phone the dialog adds 30 to the width and 100 to the height of its grid: 360 + 30 =
    // 390, 160 + 100 = 260.
    EXPECT_EQ(get_dialog_size({360, 160}), vector2(390, 260));
    play("device tablet");
    EXPECT_EQ(get_dialog_size(*get_background_size({3, 4})), vector2(606, 406));
}

TEST_F(loading_screen, the_billboard_stands_at_the_bottom_right_and_follows_a_resize)
{
    // Set before the screen opens, since the choice of background is logged on opening. Both
    // positions leave 2% of the screen width free on the right: 1280 * 0.98 - 120 = 1134.4, and a
    // width of 1136 gives 993.28.
    splash_config().use_billboard = true;
    play(R"(
        open splash_screen
        expect log "[ splash screen ] change background for using billboard"
        expect widget billboard_image image_name=billboard width=120 height=90 x~993.28 y=0
        device pixels=1280x640
        wait 20ms
        expect widget billboard_image x~1134.4 y=0
    )");
}

TEST_F(loading_screen, a_second_opening_starts_the_bar_again_and_tells_the_engine_the_configured_flags)
{
    play(R"(
        open splash_screen
        open splash_screen_progress progress=1
        wait 1s
        expect widget progress_bar_widget_1 x>-200
    )");
    // The bar must have moved first, or the zeros expected after the second opening would prove
    // nothing.
    EXPECT_GT(splash_module().global_params.progress_bar_progress, 0.4);
    play(R"(
        open splash_screen
        expect widget progress_bar_widget_1 x=-288
    )");
    EXPECT_EQ(splash_module().global_params.progress_bar_progress, 0);
    EXPECT_EQ(splash_module().global_params.progress_image_index, 0);
    // The newer layout draws no city image of its own, but the engine hears the configuration's flag.
    EXPECT_FALSE(splash_config().use_custom_city_image);
    const auto* fields = framework().component<startup_host>().splash_screen().scripting_object<splash_screen_fields>();
    ASSERT_TRUE(fields);
    EXPECT_TRUE(fields->use_custom_city_image);
}

TEST(consent_pages, postfixes_per_language)
{
    // The second argument picks the privacy page; among these languages only zhtw has different
    // postfixes for the two pages.
    const struct {
        const char* prefix;
        const char* terms;
        const char* privacy;
    } cases[] = {{"es", "sp", "sp"}, {"zh", "cn", "cn"}, {"zhtw", "cn", "tw"}, {"de", "de", "de"}, {"ko", "ko", "ko"}};
    for (const auto& [prefix, terms, privacy] : cases) {
        EXPECT_EQ(get_modified_postfix(prefix, false), terms) << prefix;
        EXPECT_EQ(get_modified_postfix(prefix, true), privacy) << prefix;
    }
}

} // namespace
} // namespace city
