/*
 * Checks what the game settles while it starts: memory limits, zoom, blur, group properties,
 * bundle files, the debugger module, the build flavour and the default gender. The tests set the
 * properties of a simulated device or application and then ask the function concerned, or let the
 * startup service run again and read its fields. Device settings persist within a test, so later
 * steps build on earlier ones.
 */
#include "core/build_utils.h"
#include "core/gender_utils.h"
#include "core/startup/init.h"
#include "engine/module.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "harness/game_test.h"

namespace city {
namespace {

// 64 bits wide because products such as 8192 * mib, which is 2 to the power of 33, do not fit in
// 32.
constexpr std::int64_t mib = 1024 * 1024;

using start_up = game_test;

TEST_F(start_up, memory_limits_follow_the_renderer_then_the_model_then_the_memory)
{
    // A known renderer decides before the model, and a known model before the memory: "iPad7,11"
    // gets at most 1024 MiB, although a third of its 6144 would be 2048. The model may stand
    // inside a longer text, as in "an iPad6,3". With memory alone the maximum is a third of it,
    // rounded down. 8192 MiB still counts, one byte more falls back to 256 and 768.
    const struct {
        const char* gpu;
        const char* model;
        std::optional<std::int64_t> total;
        bool warning;
        std::int64_t minimum, maximum;
    } cases[] = {
        {"ULP NVIDIA Tegra", "iPad6,3", {}, true, 64 * mib, 128 * mib},
        {"Adreno (TM) 330", "", {}, false, 256 * mib, 256 * mib},
        {"Adreno (TM) 999", "", {}, false, 64 * mib, 64 * mib},
        {"", "iPad7,11", 6144 * mib, false, 512 * mib, 1024 * mib},
        {"", "iPad2,6", {}, false, 64 * mib, 128 * mib},
        {"", "an iPad6,3", {}, false, 768 * mib, 1024 * mib},
        {"", "HWPRA-H", {}, false, 512 * mib, 1024 * mib},
        {"", "an iPad5,3", {}, false, 256 * mib, 768 * mib},
        {"", "iPad5,x", 1024 * mib, false, 256 * mib, 768 * mib},
        {"", "", 2048 * mib, false, 256 * mib, 2048 * mib / 3},
        {"", "", 8192 * mib, true, 128 * mib, 8192 * mib / 3},
        {"", "", 8192 * mib + 1, false, 256 * mib, 768 * mib},
    };
    for (const auto& [gpu, model, total, warning, minimum, maximum] : cases) {
        framework().device().gpu = gpu;
        framework().device().model = model;
        // Minimum and maximum are not set here; the function has to fill them in from the two
        // fields given and the device.
        memory_limit_config config{.total_memory = total, .memory_warning = warning};
        init::calc_resources_memory_limit(config);
        EXPECT_EQ(std::pair(config.minimum, config.maximum), std::pair(minimum, maximum)) << gpu << ' ' << model;
    }
}

TEST_F(start_up, the_engine_asks_its_questions)
{
    startup_service& engine = startup();
    framework().turn();
    EXPECT_EQ(engine.memory_limit.maximum, 768 * mib);
    EXPECT_EQ(engine.zoom, zoom_config{});
    EXPECT_TRUE(engine.has_blur_filter);

    framework().device().manufacturer = "Foxconn International";
    framework().device().model = "iPhone9,3";
    framework().device().memory_warning = true;
    // run() asks everything again, so the answers must follow the changed device and not the ones
    // from the first turn.
    engine.run();
    EXPECT_EQ(std::pair(engine.memory_limit.minimum, engine.memory_limit.maximum), std::pair(192 * mib, 768 * mib));
    EXPECT_EQ(engine.zoom, zoom_config{.minimum = 0.17});
    EXPECT_FALSE(engine.has_blur_filter);

    framework().device().model = "headless";
    // The memory warning from above still holds, so the minimum is 128 MiB and not 256. The
    // maximum is a third of the memory: 3072 / 3 = 1024.
    framework().device().total_memory = 3072 * mib;
    engine.run();
    EXPECT_EQ(std::pair(engine.memory_limit.minimum, engine.memory_limit.maximum), std::pair(128 * mib, 1024 * mib));

    EXPECT_TRUE(engine.has_group_property("pipe_tags", "pipe_stage3"));
    EXPECT_TRUE(engine.has_group_property("railroad_tags", "railroad_uranus_diamonds"));
    // The name is known, but it counts only within its own group.
    EXPECT_FALSE(engine.has_group_property("other_tags", "pipe_stage3"));
}

TEST_F(start_up, bundle_files_load_and_no_name_leads_out)
{
    EXPECT_EQ(load_file_from_bundle("welcome.txt"), "Welcome to Tarvelund, Mayor.\n");
    // Climbing out with ".." or naming an absolute path has to end like a missing file, with no
    // value, even where such a file exists.
    for (const char* name : {"missing.txt", "", "../city/ui_common.json", "/etc/passwd"})
        EXPECT_EQ(load_file_from_bundle(name), std::nullopt) << name;
}

TEST_F(start_up, the_debugger_only_announces_itself_when_it_is_loaded)
{
    EXPECT_FALSE(logged("debugger start")) << "nothing loads it at the start";
    EXPECT_TRUE(framework().modules().create<listener>("debugger"));
    EXPECT_TRUE(logged("debugger start"));
}

TEST(split, keeps_only_inner_empty_pieces)
{
    using pieces = std::vector<std::string>;
    // An empty piece is kept between two delimiters but dropped at either end. An empty delimiter
    // leaves the text whole, and an empty text has no pieces at all.
    EXPECT_EQ(split("a,,b", ","), (pieces{"a", "", "b"}));
    EXPECT_EQ(split(",a,", ","), pieces{"a"});
    EXPECT_EQ(split("8.1", "."), (pieces{"8", "1"}));
    EXPECT_EQ(split("whole", ":"), pieces{"whole"});
    EXPECT_EQ(split("whole", ""), pieces{"whole"});
    EXPECT_EQ(split("", ","), pieces{});
}

TEST_F(start_up, the_flavour_comes_from_the_revision_or_else_the_preference)
{
    framework().preferences().set_string("app", "revision", "iOS");
    // While a revision is set, the preference "iOS" must not be looked at. The "ios" at the end of
    // the revision does not make it an ios build either.
    framework().application().app_revision = "android-samsung-ios";
    EXPECT_TRUE(Build::android() && Build::samsung());
    EXPECT_FALSE(Build::ios() || Build::native());

    framework().application().app_revision.reset();
    EXPECT_TRUE(Build::ios() && Build::native());

    framework().application().app_revision = "android-samsung-ios 8.1";
    // These are Lua patterns, and the result is an offset from 0: "android-samsung-ios " is 20
    // characters long, so "8.1" begins at 20. The "^" ties a pattern to the start of the text,
    // where "samsung" does not stand.
    EXPECT_EQ(find_substr_in_app_revision("%d+.%d+"), 20u);
    EXPECT_EQ(find_substr_in_app_revision("s[au]m"), 8u);
    EXPECT_EQ(find_substr_in_app_revision("^samsung"), std::nullopt);
}

TEST(gender, is_the_default_unless_the_profile_knows)
{
    user_profile profile;
    // A missing profile and a profile without a gender give the same default, so callers need not
    // check for null.
    EXPECT_EQ(get_user_gender(nullptr), vorn_default);
    EXPECT_EQ(get_user_gender(&profile), vorn_default);
    profile.gender = vorn_female;
    EXPECT_EQ(get_user_gender(&profile), vorn_female);
}

} // namespace
} // namespace city
