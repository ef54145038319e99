/*
 * Checks the free functions of city_utils: quest events, what a factory's contracts yield, quest
 * targets, tooltips and commands with callbacks. Most tests define small types from JSON, call a
 * function directly and compare its result or the traced events. Definitions are looked up by
 * name, so a test can redefine a type and ask again through the same factory.
 */
#include "core/city_utils.h"

#include "engine/model/game_object.h"
#include "engine/model/object_factory.h"
#include "engine/quests/quests_processor.h"
#include "engine/quests/tutorial.h"
#include "harness/game_test.h"

namespace city::city_utils {
namespace {

class city_utils_test : public game_test {
protected:
    // The json must be well formed, as the parse result is dereferenced at once. Adding a name
    // again replaces what the name stands for, which the contract and target tests use.
    const object_info* add_type(std::string name, std::string_view json)
    {
        return &framework().object_factory().add_object_type(std::move(name), *json_value::parse(json));
    }
};

TEST_F(city_utils_test, events_go_out_by_quest_tag_and_reach_a_running_tutorial)
{
    add_type("test_cloth", R"({"quest_tags": ["c"]})");
    const auto* loom = add_type("test_loom", R"({"quest_tags": ["a", "b"], "produce_material": "test_cloth"})");
    play(R"(
        set level 1
        mark)");
    // Must send nothing for a null type: an "x 1" line would otherwise appear in the list below.
    emmit_event_by_quest_tags(nullptr, "x", 1);
    emmit_event_by_quest_tags(loom, "x", 2);
    // The order is part of the check: the type's own tags a and b, then tag c of the material it
    // produces, then the general "event".
    EXPECT_EQ(traced("quest_event"),
        (std::vector<std::string>{
            "quest_event a:x 2", "quest_event b:x 2", "quest_event c:x 2", "quest_event event:x 2"}));
    EXPECT_TRUE(traced("tutorial_event").empty());

    // The same kind of event leaves no tutorial trace until a tutorial quest has been started,
    // hence the empty check before this step.
    tutorial().add_quests(json_value::parse(R"({"990": {"event": "a:y"}})")->view());
    tutorial().start_tutorial_quest(990, true, true);
    fire_event("a:y");
    EXPECT_EQ(traced("tutorial_event").size(), 1u);
}

TEST_F(city_utils_test, what_a_contract_yields)
{
    // Drops for the pick outweigh the plain fields: with 5 coins dropped, "exp": 3 no longer
    // counts. An amount below zero, such as coins -1, is no yield. A pick requirement also
    // outweighs them, so add_exp hides cost_sell_game. One that names the object "none" is passed
    // over, and the plain exp counts again. With neither, both plain fields count.
    const struct {
        const char* json;
        bool coins, exp, wool;
    } cases[] = {
        {R"({"drops": {"pick": {"coins": 5}}, "exp": 3})", true, false, false},
        {R"({"drops": {"pick": {"wool": 1, "exp": 1, "coins": -1}}, "cost_sell_game": 3})", false, true, true},
        {R"({"relative_requirements": [{"action": "action_pick", "add_exp": 2}], "cost_sell_game": 3})", false, true,
            false},
        {R"({"relative_requirements": [{"action": "action_pick", "multiply_cost_sell": 2}], "exp": 3})", true, false,
            false},
        {R"({"relative_requirements": [{"action": "action_pick", "object": "none", "add_cost_sell": 2}], "exp": 3})",
            false, true, false},
        {R"({"cost_sell_game": 3, "exp": 3})", true, true, false},
    };
    const auto* factory = add_type("test_factory", R"({"contracts": ["test_contract", "other"]})");
    // Runs before the loop defines test_contract, so neither contract of the factory is known yet.
    // Unknown contracts must yield nothing and cause no failure.
    EXPECT_FALSE(is_coins_factory(factory));
    EXPECT_FALSE(is_resource_factory(nullptr, "wool"));
    for (const auto& each : cases) {
        // Redefines the contract in each round; the factory refers to it by name and needs no
        // change.
        add_type("test_contract", each.json);
        EXPECT_EQ(is_coins_factory(factory), each.coins) << each.json;
        EXPECT_EQ(is_resource_factory(factory, "coins"), each.coins) << each.json;
        EXPECT_EQ(is_resource_factory(factory, "exp"), each.exp) << each.json;
        EXPECT_EQ(is_resource_factory(factory, "wool"), each.wool) << each.json;
    }
}

TEST_F(city_utils_test, targets_on_the_field_and_on_the_hud)
{
    play(R"(
        type test_site {"type_id": 990, "quest_tags": ["site", "stage1"]}
        place test_site id=990)");
    // The placed site carries stage1, so stage2 is still open. When nothing on the field has the
    // wanted tag, as with "gone", the stage counts as complete.
    EXPECT_FALSE(fast_move_logic("site", "stage2").value().complete_stage);
    EXPECT_TRUE(fast_move_logic("gone", "stage1").value().complete_stage);
    EXPECT_EQ(fast_move_logic("", "site").value().game_object.id(), 990);
    EXPECT_FALSE(fast_move_logic("", ""));

    quests_processor().add_definitions(*json_value::parse(R"({"quests": {"991": {"event": "regatta"}, "992": {}}})"));
    const auto target_of = [&](std::string_view target, std::string_view name) {
        // The doubled braces are how fmt writes a single brace.
        return construct_target_tag(add_type(
            "test_points", fmt::format(R"({{"target_icon": [{{"target": "{}", "name": "{}"}}]}})", target, name)));
    };
    // A tag needs three things at once: the target "events", a quest number in the name and an
    // event in that quest. Each of the other calls lacks one of them.
    EXPECT_EQ(target_of("events", "quest991"), "competition_button_regatta");
    EXPECT_EQ(target_of("events", "quest992"), "");
    EXPECT_EQ(target_of("events", "quest"), "");
    EXPECT_EQ(target_of("barn", "quest991"), "");
}

TEST_F(city_utils_test, a_tooltip_is_centred_and_has_no_outline)
{
    const rgba red = rgba::from_shares(1, 0, 0);
    // The binding follows the order of the fields in the returned struct, and joining text and
    // icon checks that order.
    const auto [text, icon, layout] = create_tooltip("+5", "coin", red, 4);
    EXPECT_EQ(text + icon, "+5coin");
    EXPECT_EQ(layout.label_color, red);
    EXPECT_EQ(layout.label_alignment, city_tooltip_layout::layout_alignment_t::center);
    EXPECT_EQ(layout.border_type, surf_font_outline_type::none);
    EXPECT_EQ(layout.label_raw_flags_font, 4);

    const city_tooltip_layout plain = create_tooltip("+5").tooltip_layout;
    EXPECT_EQ(plain.label_color, rgba::from_shares(1, 1, 1));
    EXPECT_EQ(plain.border_color, rgba::from_shares(0, 0, 0, 0.3));
    EXPECT_EQ(plain.animation_time, 2);
    EXPECT_EQ(plain.label_raw_flags_font, 0);
}

TEST_F(city_utils_test, a_described_command_goes_out_and_calls_back)
{
    play("type test_ferry {\"type_id\": 990, \"kind\": \"vorn_building_base\"}\n place test_ferry id=990");
    std::string outcome;
    // Object 990 exists and 991 does not, so one command succeeds and the other fails.
    for (const int item_id : {990, 991})
        send_command(
            {"move_to_room", {{"item_id", item_id}, {"target_klass", "test_ferry"}}}, [&] { outcome += "done "; },
            [&] { outcome += "failed "; });
    settle();
    EXPECT_TRUE(logged("[city_utils] send move_to_room"));
    EXPECT_EQ(last_sent("move_to_room").integer("item_id"), 990);
    // Either order is accepted, since a refusal may be reported before or after the answer to the
    // command that went out.
    EXPECT_TRUE(outcome == "done failed " || outcome == "failed done ") << outcome;

    // Of two parameters with the same name the first counts, and its number comes back as text.
    const vorn_scriptable_command command("any", {{"a", 1}, {"a", 2}});
    EXPECT_EQ(get_command_param(command, "a"), "1");
    EXPECT_FALSE(get_command_param(command, "b"));
}

} // namespace
} // namespace city::city_utils
