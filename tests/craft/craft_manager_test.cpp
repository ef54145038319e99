/*
 * Checks the hub that passes state, server answers, timer ticks and resets to an orders board,
 * draws the shed button and leads the player to the building that fits a goal. A recording fake
 * takes the board's place, so a test reads the hub's calls from it and steers its answers through
 * two flags. Some tests drive the fixture's own hub, others the game's, and a fake hears only the
 * hub it was given to.
 */
#include "craft/craft_manager.h"
#include "craft/craft_utils.h"
#include "craft/factories/craft_contract_utils.h"
#include "craft/factories/craft_objects_commands.h"
#include "engine/model/field.h"
#include "engine/model/object_factory.h"
#include "engine/platform/versions.h"
#include "engine/quests/tutorial.h"
#include "engine/scene/scriptable_game_object.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"

#include <gmock/gmock.h>

namespace city::craft {
namespace {

using testing::ElementsAre;

// Notes the name of each notification in calls, in order of arrival. Questions get fixed answers,
// except those that the two flags below decide.
struct fake_board final : board_orders_facade {
    void parse_game_state(const state_node&) override { calls.push_back("state"); }
    void parse_server_response(const state_node&) override { calls.push_back("response"); }
    void on_timer(millis) override { calls.push_back("timer"); }
    void reset_data() override { calls.push_back("reset"); }
    void factories_existing_state_checker() override { calls.push_back("factories"); }
    void on_update_board_on_field() override { calls.push_back("redraw"); }

    std::optional<std::string> get_orders_json() const override { return {}; }
    bool is_initialized() const override { return true; }
    bool is_available_on_location() const override { return true; }
    bool orders_board_is_available_by_level() const override { return true; }
    bool is_tutorial_order(int) const override { return has_tutorial_order; }
    bool check_produce_material_requires(object_type_id) const override { return can_produce; }
    bool check_produce_material_requires_for_order(const board_order&) const override { return can_produce; }
    std::optional<required_factory_info> get_required_info_for_order(
        const board_order&, const factory_lookup&) const override
    {
        return {};
    }

    std::vector<std::string> calls;
    bool has_tutorial_order = false;
    bool can_produce = true;
};

// The hub takes ownership, so the reference is good only while the hub keeps this board. The cast
// relies on the board having been set as a fake_board just before.
fake_board& give_fake_board(craft_manager& hub)
{
    hub.set_board_orders_manager(std::make_unique<fake_board>());
    return static_cast<fake_board&>(*hub.get_board_orders_manager());
}

/// With a hub of its own, beside the game's.
class craft_hub : public game_test {
protected:
    void SetUp() override { settle(); }

    craft_manager m_hub;
    // Has to stay below m_hub: members are initialized in the order of their declaration, and this
    // initializer already uses the hub.
    fake_board& m_board = give_fake_board(m_hub);
};

TEST_F(craft_hub, a_build_without_crafting_parses_nothing_but_still_ticks_and_resets)
{
    framework().version_provider().set_class_supported("craft", false);
    // Support is settled when a hub is made. m_hub is older than the switch and goes on passing
    // everything to its board; this one is made after it.
    craft_manager unsupported;
    const fake_board& board = give_fake_board(unsupported);
    for (craft_manager* hub : {&m_hub, &unsupported}) {
        hub->parse_game_state(state_node());
        hub->parse_server_response(state_node());
        hub->on_timer(1);
        hub->reset_data();
    }

    // m_board may have heard other calls since it was set, so only these four are asked for. The
    // second board is new and its list must match exactly.
    EXPECT_THAT(m_board.calls, testing::IsSupersetOf({"state", "response", "timer", "reset"}));
    EXPECT_TRUE(m_hub.is_craft_orders_board_available());
    EXPECT_THAT(board.calls, ElementsAre("timer", "reset"));
    EXPECT_FALSE(unsupported.is_craft_orders_board_available() || unsupported.is_mechanics_ui_visible());
    EXPECT_TRUE(logged("this version isn't supported by build"));
}

TEST_F(craft_hub, the_shed_button_and_the_board_follow_the_capacity)
{
    const widget button = desktop().create_child(rectangle{500, 300, 80, 80}).set_tag("shed_button");
    EXPECT_FALSE(m_hub.fill_button({}));
    EXPECT_TRUE(m_hub.fill_button(button));
    const std::string field_changed = "\nnotify country_provider_id country_field_changed_event\n";

    m_board.calls.clear();
    play("give craft_iron 7\ngive craft_nails 5" + field_changed + "expect text 12/20 shed_button/progress_usual");
    m_board.calls.clear();
    // Nothing in the shed has changed since the last notification, so the board isn't redrawn.
    // Going from 12 to 20 brings exactly one redraw.
    play(field_changed);
    EXPECT_THAT(m_board.calls, ElementsAre());
    play("give craft_iron 8" + field_changed +
        "expect text 20/20 shed_button/progress_full\nexpect hidden shed_button/progress_usual");
    EXPECT_THAT(m_board.calls, ElementsAre("redraw"));

    m_hub.set_button_active(false);
    play("expect visible shed_button/grayscaled/content");
    m_hub.set_button_active(true);
    play("expect visible shed_button/holder/content\nexpect hidden shed_button/grayscaled");
    play("tap shed_button\nexpect opened craft_warehouse_page");

    EXPECT_TRUE(m_hub.is_mechanics_ui_visible());
    // Visibility follows the field at the time of the call: no notification is sent after the
    // removal.
    play("remove 2021");
    EXPECT_FALSE(m_hub.is_mechanics_ui_visible());
}

TEST_F(craft_hub, the_shed_button_leaves_alone_what_it_cannot_draw_whole)
{
    const widget button = desktop().create_child(rectangle{500, 300, 80, 80}).set_tag("shed_button");
    m_hub.fill_button(button);
    const std::string field_changed = "\nnotify country_provider_id country_field_changed_event\n";
    play("give craft_iron 7" + field_changed + "expect text 7/20 shed_button/progress_usual");

    // Both parts go before the state that needs them arrives. At 7 + 13 = 20 the button would
    // switch to progress_full; without it, the old 7/20 stays on show. Likewise the content stays
    // under holder when there is no grayscaled to show it in.
    button.find_child("progress_full").destroy();
    button.find_child("grayscaled").destroy();
    play("give craft_iron 13" + field_changed + "expect text 7/20 shed_button/progress_usual");
    m_hub.set_button_active(false);
    play("expect visible shed_button/holder/content");
}

TEST_F(craft_hub, shows_itself_only_in_the_first_room_of_the_own_city)
{
    const craft_manager& hub = craft_utils::get_craft_manager();
    EXPECT_TRUE(hub.is_mechanics_ui_visible());
    EXPECT_TRUE(hub.is_craft_orders_board_available());
    // Each pair leaves and comes back, so the second starts from the player's own city again and
    // tests the room alone.
    for (const auto& [elsewhere, back_home] :
        {std::pair{"set owner 77", "set owner me"}, {"set room 1", "set room 0"}}) {
        play(elsewhere);
        EXPECT_FALSE(hub.is_mechanics_ui_visible()) << elsewhere;
        EXPECT_FALSE(hub.is_craft_orders_board_available()) << elsewhere;
        play(back_home);
    }
}

TEST_F(craft_hub, finds_the_stage_that_a_material_takes)
{
    // A null stage reads as none, both for a material without a craft stage and for a recipe that
    // asks for more than the stages offer.
    const auto stage_for = [](std::string_view material) {
        const object_info* stage = craft_manager::get_required_factory_stage_object_info(find_info(material)->type_id);
        return stage ? stage->type_name : "none";
    };
    EXPECT_EQ(stage_for("craft_iron"), "craft_factory_1");
    EXPECT_EQ(stage_for("craft_lantern"), "craft_shop_2");
    EXPECT_EQ(stage_for("window_pane"), "none");
    play(R"(type craft_contract_lantern {"inherits": "craft_contract_lantern", "required_progress": 9})");
    EXPECT_EQ(stage_for("craft_lantern"), "none");
}

TEST_F(craft_hub, a_recipe_needs_its_level_and_its_building)
{
    const auto is_open = [](std::string_view name) { return craft_contract_utils::check_requires(*find_info(name)); };
    play("set level 39");
    EXPECT_FALSE(is_open("craft_contract_copper"));
    EXPECT_EQ(craft_contract_utils::get_required(*find_info("craft_contract_lantern")).required, "craft_shop_2");
    // Level 40 is the first that opens copper. The lantern names craft_shop_2 as what it lacks,
    // but the later stage craft_shop_3 satisfies it too.
    play("set level 40\nplace craft_shop_3");
    EXPECT_TRUE(is_open("craft_contract_copper"));
    EXPECT_TRUE(is_open("craft_contract_lantern"));
}

/// Factories are written as their slots: '.' is free, 'w' in work, 'r' ready; "b" is under construction.
struct journey {
    std::vector<std::string> factories;
    std::string_view goal; ///< A material, or else a quest action.
    int destination;       ///< The factory's position.
    bool can_produce = true;
};

// For a material, a free slot wins, then a ready one, then a standing factory, then one under
// construction. The third row has no free slot and takes 2, the later of two with a ready one. If
// the material can't be produced, the first standing factory is taken, though it is busy and the
// next is empty. A put prefers a free slot with nothing ready beside it, so "r." at 1 loses to
// "w." at 2. A pick takes the first factory with a ready slot, or else the first.
const journey journeys[] = {
    {{"ww", "b", "w.", ".."}, "craft_iron", 2},
    {{"b", "ww", ".."}, "craft_iron", 1, false},
    {{"ww", "rw", "wr", "ww", "b"}, "craft_iron", 2},
    {{"b", "ww", "ww"}, "craft_iron", 1},
    {{"b", "b"}, "craft_iron", 1},
    {{"ww", "r.", "w.", ".."}, "craft_put_contract", 2},
    {{"ww", "r.", "r.", "ww"}, "craft_put_contract", 2},
    {{"..", "wr", "rr"}, "craft_pick_contract_factory", 1},
    {{"ww", ".."}, "craft_pick_contract", 0},
    {{"b", ".."}, "craft_buy_slot", 0},
};

class craft_journeys : public craft_hub, public testing::WithParamInterface<journey> {
protected:
    static constexpr int first_id = 2500;

    // Free slots appear only in slots_count: "w." gives a count of 2 and one slot entry, and "b" a
    // count of 1 and no entry. An end of 0 has already passed, which makes the slot ready.
    static state_node factory_state(std::string_view slots)
    {
        state_node node;
        node.set_attribute("slots_count", slots.size());
        for (std::size_t index = 0; index < slots.size(); ++index) {
            if (slots[index] == 'w' || slots[index] == 'r') {
                node.append(state_node("slot"))
                    .set_attribute("index", index)
                    .set_attribute("contract_id", 2201)
                    .set_attribute("process_end", slots[index] == 'w' ? 9000 : 0);
            }
        }
        return node;
    }
};

TEST_P(craft_journeys, lead_to_the_fittest_factory)
{
    const auto& [factories, goal, destination, can_produce] = GetParam();
    play("remove 2001\nremove 2011");
    // Ids follow the positions from 2500 on, so destination 2 is object 2502.
    for (object_id id = first_id; const std::string& slots : factories) {
        game_object& factory = field().create_object(*find_info("craft_factory_1"), factory_state(slots), id++);
        factory.object_state = slots == "b" ? object_state_building : object_state_standby;
    }
    m_board.can_produce = can_produce;

    // The lookup tells the two kinds of goal apart: a name without an object info is taken for a
    // quest action.
    const object_info* material = find_info(goal);
    material ? m_hub.goto_produce_factory(material) : m_hub.goto_any_materials_factory(goal);

    const int id = first_id + destination;
    play(fmt::format("expect focus {}", id));
    // A factory under construction gets the focus but opens no dialog.
    if (factories[destination] == "b")
        play("expect not trace craft dialog");
    else
        play(fmt::format("expect trace craft dialog object={} material={}", id, material ? material->type_id : 0));
}

INSTANTIATE_TEST_SUITE_P(all, craft_journeys, testing::ValuesIn(journeys));

TEST_F(craft_hub, leads_to_the_shed_the_slot_seller_and_at_last_the_store)
{
    m_hub.goto_craft_warehouse_object();
    m_hub.goto_produce_factory_by_type_name("window_pane");
    play("expect opened craft_warehouse_page\nexpect window metro_style_dlg");

    // Factory 2001 stands on the field as well, but it sells no slots, so the road leads to the
    // shop.
    m_hub.goto_any_materials_factory("craft_buy_slot");
    play("expect closed metro_style_dlg\nexpect trace craft dialog object=2011");
    m_hub.goto_craft_object_by_quest_tag("craft_factory_base");
    play("expect trace craft dialog object=2001 material=0");

    framework().windows().close_all_modals();
    play(R"(remove 2001
            type craft_factory_site {"quest_tags": ["craft_factory_base"], "build_site": "craft_factory_1"})");
    // With no factory standing, both roads end in the store.
    const std::function<void()> roads[] = {
        [this] { m_hub.goto_produce_factory_by_contract_name("craft_contract_glass"); },
        [this] { m_hub.goto_craft_object_by_quest_tag("craft_factory_base"); },
    };
    for (const auto& go : roads) {
        go();
        play("expect widget shop_dlg/selected caption=craft_factory_site");
        // Both roads expect the same caption, so a store left open by the first would hide a
        // failure of the second.
        framework().windows().close_all_modals();
    }
}

TEST_F(craft_hub, leads_to_the_airport)
{
    // Objects already standing under these tags could be found in place of the test's own, so they
    // go first.
    for (const auto tag : {"airport_plane", "any_airport_plane_place", "small_airport_terminal"}) {
        for (const game_object* object : field().get_objects_by_quest_tag(tag))
            field().remove_object(object->id());
    }
    play(R"(type test_stand {"quest_tags": ["any_airport_plane_place"]}
            type test_plane {"quest_tags": ["airport_plane"], "dialog": "info_dlg_3_cells"}
            type test_terminal {"quest_tags": ["small_airport_terminal"], "dialog": "info_dlg_4_cells"}
            place test_stand
            place test_terminal)");
    m_hub.goto_craft_orders_object();
    play("expect focus test_terminal\nexpect window info_dlg_4_cells");
    // With no plane on the field the road falls back to a plane place, whose type names no dialog,
    // so nothing opens. Once test_plane stands, it is preferred.
    m_hub.goto_craft_airport_plane_object();
    play("expect focus test_stand\nexpect not window\nplace test_plane");
    m_hub.goto_craft_airport_plane_object();
    play("expect focus test_plane\nexpect window info_dlg_3_cells");
}

TEST_F(craft_hub, the_tutorial_runs_its_steps)
{
    // Starting needs a tutorial order on the board, and a tutorial that already runs isn't started
    // again.
    EXPECT_FALSE(m_hub.start_craft_tutorial());
    m_board.has_tutorial_order = true;
    ASSERT_TRUE(m_hub.start_craft_tutorial());
    EXPECT_FALSE(m_hub.start_craft_tutorial());
    EXPECT_TRUE(m_hub.need_hand_tutorial_animation());

    const auto advance = [this](std::string_view event, vorn_quest_id to) {
        tutorial().fire_event(event);
        settle();
        EXPECT_TRUE(tutorial().is_active_quest(to)) << to;
    };
    play(
        R"(type craft_test_terminal {"quest_tags": ["small_airport_terminal"], "scripts": {"dialog": "info_dlg_3_cells"}}
            place craft_test_terminal id=2900)");
    advance("tutorial:next", 60001);
    play("expect trace action action_show_custom_dialog");
    advance("tutorial:next", 60002);
    advance("tutorial:next", 60003);

    // The product is finished before the answer comes, so the speed-up step passes by itself.
    play("server delay craft_put_contract 1m");
    craft_objects_commands::craft_put_contract(*find_object(2001), 0, "craft_contract_iron_tutorial");
    play("wait 61s\nexpect trace tutorial_step 60004\nexpect trace craft dialog object=2001 material=2102");
    EXPECT_TRUE(tutorial().is_active_quest(60005));

    craft_objects_commands::craft_pick_contract(*find_object(2001), 0);
    settle();
    // The step ids don't simply count up: the pick leads to 61005, which hides the animated
    // statuses, and the next event moves on to 60006 and shows them again.
    play("expect trace tutorial_step 61005\nexpect not window");
    EXPECT_TRUE(field().hide_all_animated_status);
    advance("tutorial:next", 60006);
    EXPECT_FALSE(field().hide_all_animated_status);
    play("expect trace action action_show_custom_dialog");
    advance("event:complete_craft_order_board", 60007);
    play("expect not window");
}

TEST_F(craft_hub, the_games_buildings_report_to_its_hub)
{
    // Buildings report to the game's hub, so the fake goes there and not into m_hub.
    fake_board& board = give_fake_board(craft_utils::get_craft_manager());
    play("action 2011 action_create\naction 2001 action_delete\nexpect sent sell");
    EXPECT_EQ(std::ranges::count(board.calls, "factories"), 2) << "one for the new shop and one for the sold factory";

    play(R"(give craft_iron 3
            tap ButtonCraftWarehouse
            tap sell_button
            tap sell_one_button
            expect text 2/20 ButtonCraftWarehouse
            back
            back)");

    // With a tutorial order waiting, the first action starts the tutorial at step 60000 in place
    // of the dialog. The second finds it running, so the dialog opens.
    board.has_tutorial_order = true;
    play(R"(action 2021 action_show_metro_style
            expect trace tutorial_step 60000
            expect not window
            action 2021 action_show_metro_style
            expect window metro_style_dlg)");
}

} // namespace
} // namespace city::craft
