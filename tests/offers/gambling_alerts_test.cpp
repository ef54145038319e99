/*
 * Opens two gambling dialogs by script and checks their images, texts and closing. The tablet
 * fixture covers the skin of the add button for each colour, and the default device covers what
 * the buttons do.
 */
#include "harness/game_test.h"

namespace city::offers {
namespace {

struct skin_case {
    std::string_view color;
    std::string_view prefix;
};
// Colours 3 and 5 have skins of their own; the others here, and no colour at all, share skin 01.
constexpr skin_case skin_cases[] = {
    {"", "01"}, {"color=1", "01"}, {"color=2", "01"}, {"color=3", "02"}, {"color=4", "01"}, {"color=5", "03"}};

class gambling_alerts_tablet : public game_test {
protected:
    gambling_alerts_tablet() : game_test("device tablet") {}
};

class gambling_alerts : public game_test {};

TEST_F(gambling_alerts_tablet, the_add_button_takes_the_skin_of_the_alerts_colour)
{
    for (const skin_case& each : skin_cases) {
        play(fmt::format("open city_gambling_minigames_chips_allert_dlg {}", each.color));
        // The prefix fills both names, so colour 3 expects slot_skin_02_add_btn_0_ipad and, when
        // pressed, slot_skin_02_add_btn_1_ipad.
        play(fmt::format("expect widget add_button image_name=slot_skin_{0}_add_btn_0_ipad "
                         "pressed_image=slot_skin_{0}_add_btn_1_ipad",
            each.prefix));
        play("back");
    }
}

TEST_F(gambling_alerts, the_add_button_runs_the_games_action_and_closes_and_the_exchange_shows_both_counts)
{
    play("open city_gambling_minigames_chips_allert_dlg color=5");
    play("expect widget @window background_index=5 draw_arg_type=1");
    play("expect widget add_button image_name=slot_skin_03_add_btn_0");
    play("tap add_button\nexpect trace add_chips\nexpect not window");

    play("open city_gambling_minigames_chips_allert_dlg\ntap add_button\nexpect not window");

    play("open gambling_exchange_complete material=mat_bricks chip=chip_gold material_quantity=5 chip_quantity=10");
    play("expect text x5 material_quantity\nexpect text x10 chip_quantity");
    play("expect widget material_name image_name=mat_bricks");
    // The chip's image name gets the ending _exchange, while the material's is used as given.
    play("expect widget chip_name image_name=chip_gold_exchange");
    play("expect text Congratulations congradulation");
    play("tap ok_button\nexpect not window");
}

} // namespace
} // namespace city::offers
