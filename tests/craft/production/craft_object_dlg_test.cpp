#include "engine/model/field.h"
#include "harness/game_test.h"

namespace city::craft {
namespace {

class production_dialog : public game_test {};

TEST_F(production_dialog, hides_the_city_statuses_while_it_is_open_and_its_fade_goes_with_it)
{
    play("tap-object 2001\ntap-object 2001\nexpect window craft_object_dlg\nexpect visible craft_fade");
    EXPECT_TRUE(field().hide_all_animated_status);

    play("tap close_button\nexpect closed craft_object_dlg");
    EXPECT_FALSE(field().hide_all_animated_status);
    play("wait 600ms\nexpect not widget craft_fade");
}

} // namespace
} // namespace city::craft
