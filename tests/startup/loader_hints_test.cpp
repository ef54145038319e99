#include "engine/engine.h"
#include "engine/platform/networks.h"
#include "engine/startup/language.h"
#include "harness/game_test.h"
#include "startup/splash_screen.h"

#include <gmock/gmock.h>

namespace city {
namespace {

using loader_hints = game_test;

const std::string ready_male = "Готов к стройке? Фабрики работают быстрее с ускорителями.";
const std::string ready_female = "Готова к стройке? Фабрики работают быстрее с ускорителями.";

std::vector<std::string> draw(int count)
{
    std::vector<std::string> drawn;
    for (int i = 0; i < count; ++i)
        drawn.push_back(splash_module().get_random_hint().second);
    return drawn;
}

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
    draw(1);
    language().set_language(en_lang);
    EXPECT_EQ(splash_module().get_random_hint().first, splash_module().hints.last_random_hint_time);
    EXPECT_EQ(splash_module().hints.language_prefix, "en");
    EXPECT_EQ(splash_module().hints.text_hints.size(), 3U);
}

} // namespace
} // namespace city
