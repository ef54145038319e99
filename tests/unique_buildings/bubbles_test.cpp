#include "harness/game_test.h"

namespace city {
namespace {

class unique_bubbles_test : public game_test {
protected:
    unique_bubbles_test() : game_test("config unique_collections {}") {}
};

/// The railway's and the mining location's bubbles read their buff from the stage itself.
TEST_F(unique_bubbles_test, show_their_buff_without_the_collections)
{
    play(R"(
        place ore_crusher_1 id=21131
        tap-object 21131
        expect widget double_icon_widget_large/income_label_first caption=+1800
        back
        place freight_depot_1 id=21130
        tap-object 21130
        expect widget double_icon_widget_large/income_label_second caption=+900)");
}

} // namespace
} // namespace city
