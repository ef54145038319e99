/*
 * Checks when the player is asked to rate the game and what the rating window does with the
 * answer. Game events reach the rating manager, which matches them against configured moments, may
 * wait for a second event, and then asks for the system window or opens the game's own one. The
 * player's group decides whether a good rating leads on to the feedback page. The preference
 * fake_rate_sended outlives a manager and stops later prompts, while already_showed and
 * next_events belong to one run. The last tests open the window directly, without the manager.
 */
#include "announcements/fake_rating_app_dlg.h"
#include "announcements/rating_manager.h"
#include "engine/events.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/platform/http.h"
#include "engine/platform/preferences.h"
#include "engine/platform/versions.h"
#include "engine/ui/message_queue.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"
#include "support/json.h"

namespace city::announcements {
namespace {

constexpr event_name quest_complete{"quests_provider_id", "quests_new_quest_complete"};
constexpr event_name order_complete{"craft_provider_id", "craft_order_complete"};
constexpr event_name reward_finished{"quests_provider_id", "quests_new_reward_finished"};

// True for whichever modal window is active, not just the rating one, so a test must not leave
// others open.
bool window_open()
{
    return bool(framework().windows().get_active_modal_dialog());
}

class rating_test : public game_test {
protected:
    rating_manager& manager() { return *get_rating_manager(); }

    // The handlers run before fire_event returns, but a window they ask for is opened from a
    // queue. settle() works that queue off, so callers can check the screen at once.
    void fire(event_name name, notification_value value = {})
    {
        m_engine.notify_center().fire_event(name, call_sync, std::move(value));
        settle();
    }

    void set_platform(std::string_view code, std::string_view version = "13.0")
    {
        m_engine.backend_connection().platform_code = std::string(code);
        m_engine.device().platform_version = std::string(version);
    }

    // Uses a new manager each time, so no group carries over from an earlier row. The event is
    // handed straight to notify_callback, because the group is decided when the initial data is
    // complete.
    std::string decide_group()
    {
        rating_manager fresh;
        fresh.notify_callback({"command_processor_provider_id", "command_processor_initial_xml_complete_event_2", {}});
        return fresh.group;
    }
};

TEST_F(rating_test, the_group_comes_from_the_ini_value_else_the_build_features_else_is_work)
{
    struct row {
        std::string_view ini;
        bool none_mode;
        bool test_mode;
        std::string_view user_id;
        std::string_view group;
    };
    // A known ini value beats both build features, and an unknown one, such as "Work" with a
    // capital, gives none without looking at them. With no ini value, none mode wins over test
    // mode. In test mode the user id decides: 0 and -30 are tested, while -7 and a text that is no
    // number are not.
    const row rows[] = {
        {"work", true, true, "1001", "work"},
        {"test", false, false, "1001", "test"},
        {"Work", false, false, "1001", "none"},
        {"", true, true, "1001", "none"},
        {"", false, false, "1001", "work"},
        {"", false, true, "0", "test"},
        {"", false, true, "-30", "test"},
        {"", false, true, "-7", "none"},
        {"", false, true, "abc", "none"},
    };
    for (const row& each : rows) {
        auto ini = json_value::object();
        ini.set("test", json_value::object().set("rate_group_name", each.ini));
        m_engine.object_factory().set_config("ini", ini);
        m_engine.version_provider().set_custom_feature_enabled("rate_window_none_mode", each.none_mode);
        m_engine.version_provider().set_custom_feature_enabled("rate_window_test_mode", each.test_mode);
        m_engine.game().user_id = std::string(each.user_id);
        EXPECT_EQ(decide_group(), each.group) << each.ini << " " << each.user_id;
    }
}

TEST_F(rating_test, a_positive_id_is_split_by_its_checksum)
{
    // The CRC-32 of "1" is 83dcefb7, 2212294583 in decimal.
    EXPECT_EQ(test_mode_group(1), rating_groups::none);
    int tested = 0;
    for (std::int64_t id = 1; id <= 1000; ++id)
        tested += test_mode_group(id) == rating_groups::test;
    // About a tenth of the ids should be tested. The bounds allow 5 to 15 percent, since a
    // checksum does not split a thousand ids evenly.
    EXPECT_GT(tested, 50);
    EXPECT_LT(tested, 150);
}

TEST_F(rating_test, the_system_window_needs_ios_from_version_ten_point_three)
{
    // The pair 10.3 and 10.10 matters most: read as a decimal, 10.10 would be 10.1 and fall below
    // 10.3, yet it is the later version and must pass. An empty version does not qualify, and
    // neither does another platform with a high number.
    for (const auto& [code, version, native] :
        std::initializer_list<std::tuple<std::string_view, std::string_view, bool>>{{"ios", "10.3", true},
            {"ios", "10.2.1", false}, {"ios", "9.3.5", false}, {"ios", "10.10", true}, {"ios", "11", true},
            {"ios", "", false}, {"android_google", "14", false}}) {
        set_platform(code, version);
        EXPECT_EQ(can_show_ios_native_window(), native) << code << " " << version;
    }
    EXPECT_EQ(get_float_from_str(std::nullopt), 0);
    // Parsing stops at the second dot, so the patch number is lost; a missing text gives 0.
    EXPECT_DOUBLE_EQ(get_float_from_str("10.3.1"), 10.3);
}

TEST_F(rating_test, the_system_window_is_asked_for_once_and_writes_nothing)
{
    set_platform("ios", "12.1");
    fire(quest_complete, 10010);
    EXPECT_EQ(traced("show_ios_native_rate_window").size(), 1u);
    // at(0) throws if nothing was traced, so a missing statistic fails the test here.
    EXPECT_EQ(traced("statistic rate_quest_harbour").at(0),
        "statistic rate_quest_harbour user_id=1001 subtype1=window subtype2=game_rating subtype3=native_try_open "
        "data=10010");
    // Asking for the system window does not count as a sent rating, so the preference stays unset
    // and a later run can ask again.
    EXPECT_FALSE(m_engine.preferences().get_bool("rate", "fake_rate_sended"));
    EXPECT_EQ(m_engine.message_queue().size(), 0);

    fire(quest_complete, 10010);
    // There is no mark() in between, so the count covers the whole test: still 1 means that the
    // second event asked for nothing.
    EXPECT_EQ(traced("show_ios_native_rate_window").size(), 1u);
}

TEST_F(rating_test, the_moment_for_every_value_wins_and_values_compare_as_texts)
{
    auto map = json_value::parse(R"({"default": [
        {"provider_id": "p", "event_id": "e", "value": "8", "n": "exact"},
        {"provider_id": "p", "event_id": "e", "value": "any", "n": "every"},
        {"provider_id": "p", "event_id": "f", "value": "8", "n": "first"},
        {"provider_id": "p", "event_id": "f", "value": "8", "n": "second"}]})");
    m_engine.object_factory().set_config("native_rating_events", *map);
    rating_manager fresh;
    fresh.init();
    // The entry for "any" wins although an exact one stands before it. Among equal entries the
    // last one replaces the first.
    EXPECT_EQ(fresh.get_event_item("p", "e", "8")->n, "every");
    EXPECT_EQ(fresh.get_event_item("p", "f", "8")->n, "second");
    // An event without a value matches nothing, not even the entry for "any".
    EXPECT_EQ(fresh.get_event_item("p", "e", std::nullopt), nullptr);
    EXPECT_EQ(fresh.get_event_item("p", "f", "9"), nullptr);
    EXPECT_EQ(fresh.get_event_item("q", "e", "8"), nullptr);

    // The map has no "default" list, so init() leaves the manager uninitialized and lookups return
    // null instead of failing.
    m_engine.object_factory().set_config("native_rating_events", *json_value::parse(R"({"other": []})"));
    rating_manager silent;
    silent.init();
    EXPECT_FALSE(silent.initialized);
    EXPECT_EQ(silent.get_event_item("p", "e", "8"), nullptr);
}

TEST_F(rating_test, a_second_step_waits_for_exactly_its_event_and_reports_the_first_moment)
{
    fire(order_complete, "bakery");
    // The order opens no window; it puts one step in next_events, which then waits for its own
    // event.
    EXPECT_EQ(manager().next_events.size(), 1u);
    EXPECT_EQ(m_engine.message_queue().size(), 0);
    // The event is the right one but its value is 2 and the step wants 1, so nothing opens and the
    // step goes on waiting.
    fire(reward_finished, 2);
    EXPECT_FALSE(window_open());

    fire(reward_finished, 1);
    EXPECT_TRUE(manager().already_showed);
    EXPECT_TRUE(manager().next_events.empty());
    // The statistic carries the name and data of the order that started the chain, not those of
    // the reward that completed it.
    EXPECT_EQ(traced("statistic rate_first_order").at(0),
        "statistic rate_first_order user_id=1001 subtype1=window subtype2=game_rating subtype3=open data=order");
}

TEST_F(rating_test, once_shown_no_moment_prompts_again_and_waiting_steps_are_dropped)
{
    fire(order_complete, "bakery");
    // The quest prompts at once and also clears the step left by the order; otherwise the reward
    // below could prompt a second time.
    fire(quest_complete, 10010);
    EXPECT_TRUE(manager().next_events.empty());
    play("tap not_now");
    EXPECT_EQ(traced("statistic rate_quest_harbour").back(),
        "statistic rate_quest_harbour user_id=1001 subtype1=window subtype2=game_rating subtype3=close data=10010");
    settle();
    // The mark comes after the first window has closed, so the empty trace below speaks for the
    // two later events alone.
    mark();
    fire(quest_complete, 10010);
    fire(reward_finished, 1);
    EXPECT_TRUE(traced("opened fake_rating_app_dlg").empty());
    EXPECT_FALSE(m_engine.preferences().get_bool("rate", "fake_rate_sended"));

    // A later run may prompt again; after a sent rating it never does.
    rating_manager later;
    later.init();
    EXPECT_EQ(later.fake_rate_sended, 0);
    m_engine.preferences().set_bool("rate", "fake_rate_sended", true);
    rating_manager rated;
    rated.init();
    EXPECT_EQ(rated.fake_rate_sended, 1);
}

class rating_window_test : public game_test {
protected:
    // The default item gives the statistics a name to report under. Passing std::nullopt opens the
    // window without one, and then no statistics are sent.
    void open(std::string_view group, std::optional<rating_window_item> item = rating_window_item{"rate_test", {}})
    {
        show_dialog(fake_rating_app_dlg_name, fake_rating_app_params{std::move(item), std::string(group)});
        settle();
    }

    void rate_and_send(int stars)
    {
        play(fmt::format("tap star_{}\ntap send_btn", stars));
        settle();
    }
};

TEST_F(rating_window_test, only_a_good_rating_in_the_work_group_reaches_the_feedback_page)
{
    for (const auto& [group, stars, feedback] : std::initializer_list<std::tuple<std::string_view, int, bool>>{
             {"work", 3, false}, {"work", 4, true}, {"work", 5, true}, {"test", 5, false}}) {
        // The flag is set by each round's rating, so it is cleared first; otherwise the check at
        // the end could pass on the value of the round before.
        m_engine.preferences().set_bool("rate", "fake_rate_sended", false);
        mark();
        open(group);
        rate_and_send(stars);
        // In the work group 3 stars stay inside the game and 4 lead to the page. In the test group
        // even 5 do not, though the rating still counts as sent.
        EXPECT_EQ(traced("go_to_feedback_page").size(), feedback ? 1u : 0u) << group << stars;
        EXPECT_TRUE(m_engine.preferences().get_bool("rate", "fake_rate_sended"));
        EXPECT_FALSE(window_open());
    }
}

TEST_F(rating_window_test, the_last_choice_counts)
{
    open("work");
    // The lower choice has to empty stars again: after 4 and then 2, the third star is hollow and
    // the value sent is 2.
    play("tap star_4\ntap star_2");
    EXPECT_EQ(at("star_2").texture_name(), "android_star");
    EXPECT_EQ(at("star_3").texture_name(), "android_empty_star");
    play("tap send_btn");
    EXPECT_EQ(traced("statistic rate_test").back(),
        "statistic rate_test user_id=1001 subtype1=window subtype2=game_rating subtype3=complete value=2");
}

TEST_F(rating_window_test, cancel_keeps_nothing_and_back_does_not_close)
{
    open("work", std::nullopt);
    // The back command is ignored, so the player leaves through one of the window's buttons.
    play("back");
    EXPECT_TRUE(window_open());
    play("tap star_3\ntap cancel_btn");
    settle();
    EXPECT_FALSE(window_open());
    // A chosen star means nothing until it is sent; cancel drops it and leaves the preference
    // unset.
    EXPECT_FALSE(m_engine.preferences().get_bool("rate", "fake_rate_sended"));
    EXPECT_TRUE(traced("statistic").empty());
}

TEST_F(rating_window_test, layouts_and_images_follow_the_platform)
{
    // The prefix depends on the platform named inside the code, not on the whole code:
    // "amazon_android" and "ios_hd" fall under android and ios, and the desktop build borrows the
    // ios images.
    EXPECT_EQ(get_platform_prefix("desktop_qt", "star"), "ios_star");
    EXPECT_EQ(get_platform_prefix("windows_phone", "star"), "wstore_star");
    EXPECT_EQ(get_platform_prefix("amazon_android", "star"), "android_star");
    EXPECT_EQ(get_platform_prefix("ios_hd", "star"), "ios_star");

    play("device tablet hdpi");
    m_engine.backend_connection().platform_code = "desktop_qt";
    // With blur off, the button takes the image variant made for a plain background.
    m_engine.platform().blur_enable = false;
    open("test");
    play("tap star_1");
    EXPECT_EQ(at("star_1").texture_name(), "ios_star@2x");
    EXPECT_EQ(at("send_btn").image_name(), "rate_bottom_r_without_blure");
    EXPECT_TRUE(at("top_delimeter").visible());
    play("tap cancel_btn");
    settle();

    // The same tablet now gets android images. Their tablet variant carries "_ipad" before the
    // "@2x" of the dense screen, which the ios name above does not have.
    m_engine.backend_connection().platform_code = "android_samsung";
    open("test");
    play("tap star_1");
    EXPECT_EQ(at("star_1").texture_name(), "android_star_ipad@2x");
    EXPECT_EQ(at("prompt_label").caption(), "test_prompt");
}

TEST_F(rating_window_test, phones_get_lower_buttons_and_android_labels_light_up_while_touched)
{
    open("test");
    EXPECT_EQ(at("send_btn").rect().height, 44);
    // Presses without letting go, so the colour can be read while the label is touched.
    play("press not_now");
    EXPECT_EQ(at("not_now_label").color(), rgba::from_shares(1, 1, 1));
    // Lets go away from the button, which is no tap: the label gets its own colour back and the
    // window stays open.
    play("release 0,0");
    EXPECT_EQ(at("not_now_label").color(), rgba::from_bytes(66, 133, 244));
    EXPECT_TRUE(window_open());
}

} // namespace
} // namespace city::announcements
