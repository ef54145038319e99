/*
 * Checks the windows around building material certificates: the promotion that a quest opens, its
 * handover to the engine's own window for applying them, and the panel's pop-up with the stock.
 * Whether a certificate can serve depends on its type's amount of materials, which the tests
 * change in the middle of a run.
 */
#include "harness/game_test.h"

namespace city::offers {
namespace {

class buildmaterial_certificates : public game_test {};

// Redefines the certificate type to hold no materials but keeps its picture, so a test can tell
// what follows from the worth and what from the quest.
constexpr std::string_view worthless =
    R"(type buildmaterials_certificate20 {"item_type": "inventory", "amount_of_materials": 0, )"
    R"("shop_image_path": "shop_material_voucher_20"})";

TEST_F(buildmaterial_certificates, the_promotion_offers_the_quests_last_certificate_where_a_building_lacks_materials)
{
    struct promo_case {
        std::string_view quest;
        std::string_view setup;
        std::string_view button;
    };
    // The order matters: the redefined type stays in force for the rest of the test, so the case
    // with a useful certificate has to come first.
    const promo_case cases[] = {
        {"56301", "", "apply_button"},
        {"56301", worthless, "ok_button"},
        {"56399", "", "ok_button"},
    };
    play("place bakery_site id=56401");
    for (const promo_case& each : cases) {
        play(each.setup);
        play(fmt::format("open {} quest_id={}", "buildmaterial_certificate_promo_dlg", each.quest));
        play(fmt::format("expect visible {}", each.button));
        play(fmt::format("expect not visible {}", each.button == "ok_button" ? "apply_button" : "ok_button"));
        const bool has_certificate = each.quest == "56301";
        // The picture follows the quest alone. The worthless certificate is still shown, though
        // its button is ok_button.
        EXPECT_EQ(at("buildmaterial_certificate_image").image_name(), has_certificate ? "shop_material_voucher_20" : "")
            << each.quest;
        play("tap " + std::string(each.button));
        play(each.button == "ok_button" ? "expect not window" : "expect window apply_buildmaterials_dlg\nback");
    }
}

TEST_F(buildmaterial_certificates, apply_hands_over_to_the_engines_window_unless_it_no_longer_serves)
{
    play("place bakery_site id=56401\nopen show_quest id=56301\ntap apply_button");
    play("expect trace apply_buildmaterials buildmaterials_certificate20");
    play("expect closed buildmaterial_certificate_promo_dlg\nexpect window apply_buildmaterials_dlg\nback");

    play("open show_quest id=56301");
    // The certificate loses its worth while the window is already open. The tap has to check
    // again, as the button was chosen at opening.
    play(worthless);
    play("tap apply_button\nexpect closed buildmaterial_certificate_promo_dlg\nexpect not window");
    play("expect not trace apply_buildmaterials");
}

TEST_F(buildmaterial_certificates, the_panels_pop_up_counts_anew_each_time_and_any_tap_hides_it)
{
    play("set gold 1234\nset barn buildmaterials_certificate50 3");
    play("open city_show_buildmaterial_certificate\ntap buildmaterial_certificate_show_hide_button");
    play("expect text x3 label_50_buildmaterial_certificate\nexpect text x0 label_100_buildmaterial_certificate");
    play("expect text 1,234 label_gold");
    play("press 600,50\nrelease 600,50\nexpect hidden city_buildmaterial_certificate_bubble");

    // The stock changes while the pop-up is hidden, so showing x4 needs a new count and not the
    // numbers of the first opening.
    play("set barn buildmaterials_certificate50 4\ntap buildmaterial_certificate_show_hide_button");
    play("expect text x4 label_50_buildmaterial_certificate");
    // The pop-up holds the capture: the tap on its buy button reaches the pop-up alone, and the purchase opens once.
    play("mark\ntap buy_buck_button\nexpect window add_bucks_dlg\nexpect opened add_bucks_dlg");
    // A matched "expect opened" moves on past its match, so this step would find only a second
    // opening.
    play("expect not opened add_bucks_dlg\nexpect hidden city_buildmaterial_certificate_bubble");
    play("back\nexpect not window");
}

} // namespace
} // namespace city::offers
