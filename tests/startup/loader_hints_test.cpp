/*
 * Checks the hints on the loading screen: how they are drawn in passes without repeats, how the
 * player's gender picks the wording, and how one hint fades into the next. The list of pending
 * hints lives in the splash module, so the drawing tests set the language and reset that list
 * before they draw.
 */
#include "engine/engine.h"
#include "engine/platform/networks.h"
#include "engine/startup/language.h"
#include "harness/game_test.h"
#include "startup/splash_screen.h"

#include <gmock/gmock.h>

namespace city {
namespace {

using loader_hints = game_test;

// The same hint in its masculine and feminine wording; a pass may hold just one of the two.
const std::string ready_male = "Готов к стройке? Фабрики работают быстрее с ускорителями.";
const std::string ready_female = "Готова к стройке? Фабрики работают быстрее с ускорителями.";

std::vector<std::string> draw(int count)
{
    std::vector<std::string> drawn;
    for (int i = 0; i < count; ++i)
        drawn.push_back(splash_module().get_random_hint().second);
    return drawn;
}

// Copies the existing profile so that the other fields survive the change. Without a profile it
// starts a new one under the player's own id.
void set_gender(vorn_gender gender)
{
    social_networks& network = framework().networks();
    const user_profile* own = network.get_user_profile();
    user_profile profile = own ? *own : user_profile{.uid = network.get_user_id()};
    profile.gender = gender;
    network.add_profile(profile);
}

TEST_F(loader_hints, an_undetermined_gender_sees_the_neutral_hints_first_and_the_male_wording)
{
    language().set_language(ru_lang);
    splash_module().hints = {};
    set_gender(vorn_unknown);
    // Four draws make one full Russian pass. Its first two must be the hints that address no
    // gender, in either order.
    const std::vector<std::string> pass = draw(4);
    for (const std::string& first_two : {pass[0], pass[1]})
        EXPECT_TRUE(first_two.starts_with("Заглядывайте") || first_two.starts_with("Участвуйте")) << first_two;
    EXPECT_THAT(pass, testing::Contains(ready_male));
    EXPECT_THAT(pass, testing::Not(testing::Contains(ready_female)));
    EXPECT_EQ(std::set(pass.begin(), pass.end()).size(), 4U);
    // The next pass never opens with the hint that closed the last one.
    EXPECT_NE(draw(1).front(), pass.back());
}

TEST_F(loader_hints, a_known_gender_gets_its_wording_and_a_new_language_starts_a_new_pass)
{
    language().set_language(ru_lang);
    splash_module().hints = {};
    set_gender(vorn_female);
    const std::vector<std::string> pass = draw(4);
    EXPECT_THAT(pass, testing::Contains(ready_female));
    // Begins a second pass, so Russian hints are still pending when the language changes and have
    // to be dropped.
    draw(1);
    language().set_language(en_lang);
    EXPECT_EQ(splash_module().get_random_hint().first, splash_module().hints.last_random_hint_time);
    EXPECT_EQ(splash_module().hints.language_prefix, "en");
    EXPECT_EQ(splash_module().hints.text_hints.size(), 3U);
}

TEST_F(loader_hints, each_hint_stays_for_its_time_then_fades_into_the_next)
{
    play("open splash_screen");
    const splash_global_widgets& widgets = splash_module().global_widgets;
    const std::string first = widgets.hint_label.caption();
    // The time is in seconds and the script waits in milliseconds. It is read before any waiting,
    // because the next hint brings a time of its own.
    const auto shown = static_cast<int>(splash_module().hints.last_random_hint_time * 1000);
    ASSERT_FALSE(first.empty());
    play(fmt::format("wait {}ms", shown - 100));
    EXPECT_EQ(widgets.hint_label.alpha(), 1);
    // This is 250 ms past the hint's time: the old text is still there but fading out. At 750 ms
    // the new text is fading in, and at 1250 ms it is fully visible.
    play("wait 350ms");
    EXPECT_EQ(widgets.hint_label.caption(), first);
    EXPECT_LT(widgets.hint_label.alpha(), 1);
    play("wait 500ms");
    EXPECT_NE(widgets.hint_label.caption(), first);
    EXPECT_LT(widgets.hint_label.alpha(), 1);
    // The shadow must be replaced together with the text and not pile up from hint to hint.
    EXPECT_EQ(widgets.hint_shadow.childs_count(), 1);
    play("wait 500ms");
    EXPECT_EQ(widgets.hint_label.alpha(), 1);
}

} // namespace
} // namespace city
