/*
 * Checks the rules that the spaceport and the research base share: how an assembly hall's state
 * follows from the barn, when a pad may launch, how a launch draws, pays and unlocks a mission,
 * and how missions lead to their dialogs. The tests build small halls and pads by script, then
 * call the rule functions directly or play an action and read the game back. Where one function
 * serves both chains, the chain is an argument and the expected names tell the two apart. Barn,
 * clock, config and unlockers belong to the game of a test, so what one table row changes, the
 * next one starts with unless it is set again.
 */
#include "core/city_scriptable_buildingsite.h"
#include "engine/boosters/production_chain.h"
#include "engine/commands/command.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/ui/dialogs.h"
#include "harness/game_test.h"
#include "spaceport/spaceport_scripting_common.h"
#include "spaceport/spaceport_utils.h"

namespace city::spaceport {
namespace {

// cone_twice asks for the same part in both places, which shows whether one stored cone is counted
// once or twice. The name "ghost" used in the rows below has no type here.
constexpr std::string_view test_types = R"(
type cone {"type_id": 9700}
type fin {"type_id": 9701}
type hull {"type_id": 9702}
type cone_fin {"type_id": 9710, "consume_items": ["cone", "fin"]}
type cone_hull {"type_id": 9711, "consume_items": ["cone", "hull"]}
type cone_twice {"type_id": 9712, "consume_items": ["cone", "cone"]}
type hull_fin_cone {"type_id": 9713, "consume_items": ["hull", "fin", "cone"]}
type tutorial_cone_fin {"type_id": 9714, "tutorial": true, "consume_items": ["cone", "fin"]}
quests {"tutorial": {"97001": {}}}
)";

class chain_rules_test : public game_test {
protected:
    chain_rules_test() : game_test(test_types) {}

    // Defines test_hall anew with the given contracts, sets each part's stock to 0 or 1 and places
    // a hall under a fresh id. The barn is shared, so a later call also changes what an earlier
    // hall finds: finish the checks on one hall before asking for the next.
    const game_object& assembly(std::string_view contracts, std::string_view stored)
    {
        play(fmt::format(R"(type test_hall {{"type_id": 9720, "kind": "city_assembly_factory_base", )"
                         R"("config_name": "spaceport_config", "contracts": [{}]}})",
            contracts));
        for (const char* item : {"cone", "fin", "hull"})
            play(fmt::format(
                "set barn {} {}", item, std::string_view(stored).find(item) == std::string_view::npos ? 0 : 1));
        play(fmt::format("place test_hall id={}", ++m_next_id));
        return *find_object(m_next_id);
    }

    /// Records the missions dialog that the searches open.
    void listen_for_missions_dialog(std::string_view service)
    {
        framework().dialogs().add_opener(
            service, {text_key("rocket"), text_key("mission")}, [this](const command_params& arguments) {
                // A half that was not given leaves its side of the slash empty: "comet_rocket/" is
                // a rocket without a mission, and "/" is neither.
                m_opened.push_back(arguments.text("rocket") + "/" + arguments.text("mission"));
            });
    }

    // Raised before each use, so the first object placed gets 9701 and objects of earlier rows can
    // stay on the field.
    object_id m_next_id = 9700;
    std::vector<std::string> m_opened;
};

TEST_F(chain_rules_test, the_assembly_state_counts_stored_parts_of_the_contracts_of_the_running_mode)
{
    struct row {
        std::string_view contracts;
        std::string_view stored;
        bool tutorial;
        spaceport_assembly_factory_state state;
        std::string_view chosen;
        std::size_t found;
    };
    // The state turns on how many contracts have at least one part stored. With cone and fin,
    // cone_fin has 2 and cone_hull has 1, so two contracts are touched and 2 + 1 = 3 parts are
    // found. A single touched contract is ready if complete, otherwise not all parts are built.
    // One stored cone fills both places of cone_twice, since each place looks at the barn by
    // itself. Contracts of the other mode and unknown names add nothing, and the contract chosen
    // is the first that counts, even when none of its parts is stored.
    const row rows[] = {
        {R"("cone_fin", "cone_hull")", "cone fin", false, parts_for_more_than_one, "cone_fin", 3},
        {R"("cone_fin", "cone_hull")", "", false, not_all_part_build, "cone_fin", 0},
        {R"("cone_hull", "cone_fin")", "cone", false, parts_for_more_than_one, "cone_hull", 2},
        {R"("hull_fin_cone", "cone_fin")", "fin", false, parts_for_more_than_one, "hull_fin_cone", 2},
        {R"("hull_fin_cone", "cone_fin")", "hull", false, not_all_part_build, "hull_fin_cone", 1},
        {R"("cone_twice")", "cone", false, rocket_ready_for_build, "cone_twice", 2},
        {R"("cone_fin", "ghost")", "cone fin", false, rocket_ready_for_build, "cone_fin", 2},
        {R"("tutorial_cone_fin")", "cone fin", false, not_all_part_build, "", 0},
        {R"("tutorial_cone_fin", "cone_hull")", "cone fin", true, rocket_ready_for_build, "tutorial_cone_fin", 2},
    };
    for (const row& row : rows) {
        SCOPED_TRACE(fmt::format("{} with {}", row.contracts, row.stored));
        // Nothing in this loop ends the tutorial, so rows for the normal mode have to come before
        // the tutorial row.
        if (row.tutorial)
            play("start-tutorial 97001");
        const assembly_state result = get_space_rocket_assembly_state(assembly(row.contracts, row.stored));
        EXPECT_EQ(result.state, row.state);
        EXPECT_EQ(result.contract ? result.contract->type_name : "", row.chosen);
        EXPECT_EQ(result.parts.size(), row.found);
    }
}

TEST_F(chain_rules_test, the_standby_image_names_the_state_in_each_chain)
{
    const game_object& both = assembly(R"("cone_fin", "cone_hull")", "cone fin");
    // The same hall is asked about for both chains: the chain passed in decides the image's prefix
    // and the function named in the log, while the state, 1 for parts of more than one contract,
    // stays the same.
    EXPECT_EQ(get_assembly_standby_status_image(spaceport_chain(), both), "rocket_loading_status_no_construction");
    EXPECT_TRUE(logged("[get_rocket_assembly_standby_status_image] state is 1"));
    EXPECT_EQ(get_assembly_standby_status_image(research_base_chain(), both), "tech_loading_status_no_construction");
    EXPECT_TRUE(logged("[get_research_assembly_standby_status_image] state is 1"));
    const game_object& ready = assembly(R"("cone_fin")", "cone fin");
    EXPECT_EQ(get_assembly_standby_status_image(research_base_chain(), ready), "tech_loading_status_construction");
    // The hall's own scripting object shows the spaceport's image, whichever chain was asked about
    // just before: its config_name is spaceport_config.
    EXPECT_EQ(ready.scripting_object().shown_status_image(), "rocket_loading_status_construction");
    const game_object& none = assembly(R"("cone_fin")", "");
    EXPECT_EQ(get_assembly_standby_status_image(spaceport_chain(), none), "status_standby");
}

TEST_F(chain_rules_test, a_pad_is_ready_once_its_delivery_window_is_over)
{
    struct row {
        std::string_view pad;
        std::int64_t started_ago; ///< Seconds before now; 0 for none timed.
        bool available;
        bool tutorial;
        bool busy;
        bool ready;
        std::string_view contract_ready;
    };
    // Delivery to space_launch_pad is still running after 7 s and over after 8; for
    // bm_launching_pad_stage1 the same step lies between 25 and 26. With no delivery timed, the
    // first answer follows available_contract, while the second still names the stored rocket's
    // contract. In the tutorial a pad is ready at 3 s without an available contract. A busy pad
    // keeps the first answer true but offers no contract, so the two functions cannot stand in for
    // each other.
    const row rows[] = {
        {"space_launch_pad", 7, true, false, false, false, ""},
        {"space_launch_pad", 8, true, false, false, true, "launch_comet_rocket"},
        {"bm_launching_pad_stage1", 25, true, false, false, false, ""},
        {"bm_launching_pad_stage1", 26, true, false, false, true, "launch_weather_glider"},
        {"space_launch_pad", 0, true, false, false, true, "launch_comet_rocket"},
        {"space_launch_pad", 0, false, false, false, false, "launch_comet_rocket"},
        {"space_launch_pad", 3, false, true, false, true, "launch_comet_rocket"},
        {"space_launch_pad", 0, true, false, true, true, ""},
    };
    play("server-time 5000\nset barn comet_rocket 1\nset barn weather_glider 1");
    for (const row& row : rows) {
        SCOPED_TRACE(fmt::format("{} {}s ago", row.pad, row.started_ago));
        if (row.tutorial)
            play("start-tutorial 97001");
        // Turns the age into a server time in seconds, 7 s ago into 4993. An age of 0 has to stay
        // 0, because 5000 - 0 would mean a delivery that began this moment.
        play(fmt::format("place {} id={} start_animation_time={} available_contract={}", row.pad, ++m_next_id,
            row.started_ago ? 5000 - row.started_ago : 0, row.available ? 1 : 0));
        game_object& pad = *find_object(m_next_id);
        pad.object_process_state = row.busy ? object_process_state_progress : object_process_state_none;
        EXPECT_EQ(is_contract_ready_to_launch(pad), row.ready);
        EXPECT_EQ(get_contract_ready_to_launch(pad), row.contract_ready);
        // Put back before the next row, so the pad left on the field does not stay in progress
        // without any work behind it.
        pad.object_process_state = object_process_state_none;
    }
}

TEST_F(chain_rules_test, a_pad_names_the_mechanics_of_its_chain)
{
    const auto mechanics = [](std::string_view type_name) {
        // The cast is to a reference, so an object of another kind throws instead of giving null.
        // The lookup is not checked: both pads must already be on the test game's field.
        auto& pad =
            dynamic_cast<city_launch_pad_base&>(field().find_object_by_type_name(type_name)->scripting_object());
        return pad.get_mechanics_type();
    };
    EXPECT_EQ(mechanics("space_launch_pad"), "spaceport");
    EXPECT_EQ(mechanics("bm_launching_pad_stage1"), "research_base");
}

TEST_F(chain_rules_test, a_launch_may_accomplish_one_mission_by_the_chances_side_by_side)
{
    struct row {
        std::array<int, 3> percents; ///< Of the rocket's three missions.
        std::string_view mission;
        amount coins; ///< The launch's 1500 and the mission's.
    };
    // Chances of 0 and 100 make the draw certain. The launch pays 1500 by itself; moon_flyby adds
    // 1000 for 2500, comet_tail_sample pays in gold and leaves the coins at 1500, and with all
    // three at 0 no mission is drawn.
    const row rows[] = {
        {{100, 0, 0}, "moon_flyby", 2500},
        {{0, 100, 0}, "comet_tail_sample", 1500},
        {{0, 0, 0}, "", 1500},
    };
    for (const row& row : rows) {
        SCOPED_TRACE(row.mission);
        play(fmt::format(
            R"(config spaceport_config {{"rockets": {{"comet_rocket": {{"missions": ["moon_flyby", "comet_tail_sample", "far_side_photo"], "launch_contract": "launch_comet_rocket"}}}},
  "missions": {{"moon_flyby": {{"percent": {}, "rewards": {{"coins": 1000}}}}, "comet_tail_sample": {{"percent": {}, "rewards": {{"gold": 5}}}},
  "far_side_photo": {{"percent": {}}}}}}})",
            row.percents[0], row.percents[1], row.percents[2]));
        // Coins and stock are set again for each row because both are compared as totals
        // afterwards. The pad has to be removed at the end of the row, as the next one places its
        // own under the same id.
        play(
            "set coins 0\nset barn comet_rocket 1\nplace space_launch_pad id=9795 available_contract=1\naction 9795 action_load_single_contract launch_comet_rocket");
        const auto& pad = dynamic_cast<const city_launch_pad_base&>(find_object(9795)->scripting_object());
        EXPECT_EQ(pad.last_launch().mission, row.mission);
        EXPECT_EQ(game().coins, row.coins);
        EXPECT_EQ(game().get_barn_items_count_by_type_name("comet_rocket"), 0);
        if (!row.mission.empty()) {
            EXPECT_TRUE(game().get_unlocker(row.mission));
        }
        play("remove 9795");
    }
}

/// The bubble launches the stored rocket's contract once the rocket has reached the pad and its delivery is over.
TEST_F(chain_rules_test, a_pad_launches_only_what_its_bubble_offers)
{
    const std::string put = "put item_id=9795 klass=launch_comet_rocket";
    const std::string refusal = "pad 9795 has no launch_comet_rocket ready to launch";
    // Each case lacks one thing only: the first pad has no available contract, the second no
    // stored rocket, and the third began its delivery at 7000, 4 s before the server time of 7004
    // and so short of the 8 s it needs.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"set barn comet_rocket 1", ""},
        {"set barn comet_rocket 0", "available_contract=1"},
        {"set barn comet_rocket 1", "available_contract=1 start_animation_time=7000"},
    };
    play("server-time 7004");
    for (const auto& [stock, pad] : cases) {
        SCOPED_TRACE(pad);
        play(fmt::format("{}\nplace space_launch_pad id=9795 {}", stock, pad));
        expect_refused(put, refusal);
        play("remove 9795");
    }
    // All three conditions hold here: the delivery began at 6996, exactly 8 s before, so the same
    // command that was refused above is now sent.
    play("set barn comet_rocket 1\nplace space_launch_pad id=9795 available_contract=1 start_animation_time=6996");
    play("mark\nschedule " + put + "\nexpect sent put");
}

TEST_F(chain_rules_test, a_launch_that_the_server_refuses_leaves_its_mission_locked)
{
    play(
        R"(config spaceport_config {"rockets": {"comet_rocket": {"missions": ["moon_flyby"], "launch_contract": "launch_comet_rocket"}},
  "missions": {"moon_flyby": {"percent": 100, "rewards": {"coins": 1000}}}})");
    play("set barn comet_rocket 1\nplace space_launch_pad id=9795 available_contract=1\nserver refuse after 1s");
    play("action 9795 action_load_single_contract launch_comet_rocket");
    const auto& pad = dynamic_cast<const city_launch_pad_base&>(find_object(9795)->scripting_object());
    // The mission is unlocked as soon as the launch is made, without waiting for the server. This
    // has to be seen before the second passes; otherwise the check after the refusal would also
    // hold for a launch that never drew a mission.
    ASSERT_TRUE(game().get_unlocker("moon_flyby"));
    wait(millis(1000));
    settle();
    EXPECT_FALSE(game().get_unlocker("moon_flyby"));
    EXPECT_EQ(pad.last_launch().mission, "");
}

TEST_F(chain_rules_test, a_refused_launch_locks_its_mission_again_only_while_the_mark_is_still_its_own)
{
    struct row {
        std::string_view name;
        std::string_view first;   ///< The reply to the first launch.
        std::string_view between; ///< What comes before the second launch, if anything.
        std::string_view second;  ///< To a launch of another pad, still in flight, that draws the same mission.
        bool unlocked;
    };
    // A refusal takes back only the unlock that its own launch made. It leaves the mission open if
    // the reply itself holds it unlocked, or if a second launch has drawn it since and is still
    // waiting. When both are refused, no launch is left to hold it and it is locked. In the last
    // two rows a message from the server clears the mark between the launches, so the mark found
    // when the first refusal arrives was made by the second launch.
    const row rows[] = {
        {"the answer holds the mission unlocked", R"(refuse {"country": {"unlockers": {"moon_flyby": 1}}})", "", "",
            true},
        {"a later launch still in flight draws it", "refuse", "", "answer", true},
        {"the first was accepted", "answer", "", "refuse", true},
        {"both are refused", "refuse", "", "refuse", false},
        {"an answer locked it, then a later launch drew it", "refuse",
            R"(response {"country": {"unlockers": {"moon_flyby": 0}}})", "answer", true},
        {"a state without it came, then a later launch drew it", "refuse",
            R"(state {"country": {"unlockers": {"moon_flyby": null}}})", "answer", true},
    };
    play(
        R"(config spaceport_config {"rockets": {"comet_rocket": {"missions": ["moon_flyby"], "launch_contract": "launch_comet_rocket"}},
  "missions": {"moon_flyby": {"percent": 100, "rewards": {"coins": 1000}}}})");
    for (const row& row : rows) {
        SCOPED_TRACE(row.name);
        // The mission is locked first, since a row may leave it unlocked and the next launch would
        // then find a mark that is not its own.
        play(
            "set unlocker moon_flyby false\nplace space_launch_pad id=9795 available_contract=1\nplace space_launch_pad id=9796 available_contract=1");
        play(fmt::format(
            "server {} after 1s\nset barn comet_rocket 1\naction 9795 action_load_single_contract launch_comet_rocket",
            row.first));
        if (!row.between.empty())
            play(row.between);
        // The first launch used up the rocket, so one is stored again. The second launch goes from
        // another pad because the first pad's launch is still in flight.
        if (!row.second.empty())
            play(fmt::format(
                "server {} after 1s\nset barn comet_rocket 1\naction 9796 action_load_single_contract launch_comet_rocket",
                row.second));
        ASSERT_TRUE(game().get_unlocker("moon_flyby"));
        // No rocket left shows that the last launch really took place; a launch turned down on the
        // device would leave one in the barn and make the row meaningless.
        ASSERT_EQ(game().get_barn_items_count_by_type_name("comet_rocket"), 0);
        // Each reply comes 1 s after its launch and the launches follow one another directly, so 2
        // s cover both.
        wait(millis(2000));
        settle();
        EXPECT_EQ(game().get_unlocker("moon_flyby"), row.unlocked);
        play("remove 9795\nremove 9796");
    }
}

TEST_F(chain_rules_test, the_contract_to_launch_is_the_first_whose_rocket_is_stored)
{
    play(
        R"(type twin_pad {"type_id": 9730, "kind": "city_launch_pad_base", "contracts": ["ghost_launch", "launch_weather_glider", "launch_comet_rocket"]})");
    play("place twin_pad id=9790\nset barn comet_rocket 1\nset barn weather_glider 0");
    const game_object& pad = *find_object(9790);
    // The list's order decides, not the amount stored: ghost_launch has no type and is passed
    // over, launch_weather_glider has no glider yet, so the third contract is taken. Once gliders
    // are stored, the earlier contract wins although the comet rocket is still there. The pad is
    // placed without available_contract, which this search does not need.
    EXPECT_EQ(get_contract_available_to_launch(pad), "launch_comet_rocket");
    play("set barn weather_glider 2");
    EXPECT_EQ(get_contract_available_to_launch(pad), "launch_weather_glider");
    play("set barn weather_glider 0\nset barn comet_rocket 0");
    EXPECT_EQ(get_contract_available_to_launch(pad), "");
}

TEST_F(chain_rules_test, a_pick_reaches_only_the_first_object_of_the_next_station)
{
    play("server-time 7000\nplace space_launch_pad id=9791");
    on_rocket_pick_succes_callback(*field().find_object_by_type_name("rocket_assembly_hall"));
    const auto pads = field().get_objects_by_quest_tag("space_launch_pad");
    ASSERT_EQ(pads.size(), 2u);
    // The pick starts the delivery on the first pad by stamping it with the server time and making
    // its contract available. The second pad has the same tag but keeps 0, which means no delivery
    // timed.
    EXPECT_EQ(pads[0]->facet<launch_pad_state>()->start_animation_time, 7000);
    EXPECT_TRUE(pads[0]->facet<launch_pad_state>()->available_contract);
    EXPECT_EQ(pads[1]->facet<launch_pad_state>()->start_animation_time, 0);

    // A route of one station, or a station that is no pad, changes nothing.
    on_rocket_pick_succes_callback(*field().find_object_by_type_name("glider_hangar"));
    on_rocket_pick_succes_callback(*field().find_object_by_type_name("nose_cone_works"));
    EXPECT_EQ(pads[1]->facet<launch_pad_state>()->start_animation_time, 0);
}

TEST_F(chain_rules_test, the_missions_dialog_opens_on_the_rocket_of_the_mission_or_of_the_factory)
{
    listen_for_missions_dialog("show_spaceships_mission_dlg");
    listen_for_missions_dialog("show_research_mission_dlg");
    get_mission_callback(spaceport_chain(), "comet_tail_sample")();
    get_mission_callback(research_base_chain(), "ice_cloud_sample")();
    show_mission(spaceport_chain(), *field().find_object_by_type_name("stage_works"));
    show_mission(spaceport_chain(), *field().find_object_by_type_name("space_launch_pad"));
    // An empty callback tells the caller that the name is no mission of the chain asked, be it a
    // building or a mission this chain does not have.
    EXPECT_FALSE(get_mission_callback(spaceport_chain(), "nose_cone_works"));
    EXPECT_FALSE(get_mission_callback(spaceport_chain(), "storm_front_survey"));
    play(
        R"(config spaceport_config {"rockets": {"comet_rocket": {"missions": ["moon_flyby"]}}, "missions": {"stray_mission": {}, "moon_flyby": {}}})");
    get_mission_callback(spaceport_chain(), "stray_mission")();
    // In order: a mission of each chain with its rocket, a factory whose part leads to
    // comet_rocket without a mission, a pad that leads to neither, and a mission that no rocket
    // lists, which still opens the dialog under its own name.
    EXPECT_EQ(m_opened,
        (std::vector<std::string>{"comet_rocket/comet_tail_sample", "weather_glider/ice_cloud_sample", "comet_rocket/",
            "/", "/stray_mission"}));

    // Without its research centre on the field the go-to opens nothing.
    play("remove research_center_buildsite");
    m_opened.clear();
    // The callback is still handed out and may be called; the missing building is noticed only
    // when it runs. The list was cleared first so that any entry now would come from this call.
    get_mission_callback(research_base_chain(), "ice_cloud_sample")();
    EXPECT_TRUE(m_opened.empty());
}

TEST_F(chain_rules_test, the_requirement_text_names_a_mission_of_either_chain)
{
    production_chain_hooks& hooks = *find_production_chain_hooks();
    // The hooks take no chain, so they look through both: moon_flyby is found in one and
    // jet_stream_chart in the other. A name that is no mission gives no text at all rather than an
    // empty one, which lets the caller fall back on its own.
    EXPECT_EQ(hooks.get_required_mission_description("moon_flyby"), "Required completed mission:\nMoon flyby");
    EXPECT_EQ(
        hooks.get_required_mission_description("jet_stream_chart"), "Required completed mission:\nJet stream chart");
    EXPECT_EQ(hooks.get_required_mission_description("rocket_assembly_hall"), std::nullopt);
    EXPECT_FALSE(hooks.get_mission_callback("rocket_assembly_hall"));
}

TEST_F(chain_rules_test, the_required_window_names_the_mission_and_leads_to_its_research_centre)
{
    listen_for_missions_dialog("show_spaceships_mission_dlg");
    framework().dialogs().show_object_required_dialog(vorn_city_shop_error_value{}, "far_side_photo");
    play(R"(expect text "Required completed mission:\nFar side photograph"
tap goto_button
expect closed object_required_dlg)");
    EXPECT_EQ(m_opened, std::vector<std::string>{"comet_rocket/far_side_photo"});

    // A required building is no mission, so there is no callback for the button to run and it is
    // hidden.
    framework().dialogs().show_object_required_dialog(vorn_city_shop_error_value{}, "stage_works");
    play("expect hidden goto_button");
}

TEST_F(chain_rules_test, the_research_centres_answer_with_their_chains_dialog_and_bubble)
{
    auto& tables = framework().component<city_scriptable_buildingsite>();
    buildsite_table* space = tables.create_scriptable_game_object(*find_info("space_research_center_buildsite"));
    buildsite_table* research = tables.create_scriptable_game_object(*find_info("research_center_buildsite"));
    ASSERT_TRUE(space && research);
    // The default action is asked for without an object, so these two tables must answer from
    // their building's type alone.
    EXPECT_EQ(space->get_default_action(nullptr), action_show_spaceships_mission_dlg);
    EXPECT_EQ(research->get_default_action(nullptr), action_show_research_mission_dlg);
    EXPECT_EQ(space->get_bubble_me_lua_script_name(), bubble_answer(std::string("space_research_center_bubble")));
    EXPECT_EQ(research->get_bubble_me_lua_script_name(),
        bubble_answer(std::string("research_research_science_center_bubble")));
}

TEST_F(chain_rules_test, the_coins_of_a_launch_come_from_its_first_certain_coins)
{
    struct row {
        std::string_view drops;
        std::optional<amount> coins;
        std::string_view log;
    };
    // A roll of 0 counts as certain. In the first row the rocket entry holds no coins and is
    // passed over, then the range [400, 900] gives its first number, 400, and the later 7 is not
    // reached. Coins behind a roll of 40 are not certain, so the result is 0. No value at all
    // means that there were no put rolls to read, and callers have to keep that apart from 0.
    const row rows[] = {
        {R"({"put": [{"roll": 0, "items": [{"rocket": -1}, {"coins": [400, 900]}]}, {"roll": 0, "items": {"coins": 7}}]})",
            400, ""},
        {R"({"put": [{"roll": 40, "items": {"coins": 500}}]})", 0,
            "[get_contract_coins_reward] Cant get coins reward for contract test_launch"},
        {R"({"pick": {"coins": 5}})", std::nullopt,
            "[get_contract_coins_reward] Cant get put drop rolls for contract test_launch"},
        {R"({})", std::nullopt, "[get_contract_coins_reward] Cant get drop actions for contract test_launch"},
    };
    for (const row& row : rows) {
        SCOPED_TRACE(row.drops);
        play(fmt::format(R"(type test_launch {{"type_id": 9740, "drops": {}}})", row.drops));
        EXPECT_EQ(get_contract_coins_reward(spaceport_chain(), find_info("test_launch")), row.coins);
        if (!row.log.empty()) {
            EXPECT_TRUE(logged(row.log));
        }
    }
    // A type without any drops entry fails a step earlier than one whose drops are empty, and the
    // log tells them apart.
    play(R"(type test_launch {"type_id": 9740})");
    EXPECT_EQ(get_contract_coins_reward(spaceport_chain(), find_info("test_launch")), std::nullopt);
    EXPECT_TRUE(logged("[get_contract_coins_reward] Cant get states info for contract test_launch"));
    // A null contract is allowed: it gives no value and a log line that names the chain asked.
    EXPECT_EQ(get_contract_coins_reward(research_base_chain(), nullptr), std::nullopt);
    EXPECT_TRUE(logged("[research_base_utils:get_contract_coins_reward] Contract is nil"));
}

TEST_F(chain_rules_test, the_part_slots_and_required_buildings_of_the_chain)
{
    const auto slots = get_need_parts_for_assembly_factory(spaceport_chain(), "rocket_assembly_hall");
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[1].get_part_tag(), "booster_stage_part");
    // The slots belong to a chain and a factory together: glider_hangar has two in the research
    // base and none in the spaceport, where an unknown factory gives an empty list rather than an
    // error.
    EXPECT_TRUE(get_need_parts_for_assembly_factory(spaceport_chain(), "glider_hangar").empty());
    EXPECT_EQ(get_need_parts_for_assembly_factory(research_base_chain(), "glider_hangar").size(), 2u);

    // An unknown name is dropped without leaving a gap and the rest keep the order asked for, so
    // positions in the result need not match those in the request.
    const auto found = get_required_prototypes({"stage_works", "no_such_building", "nose_cone_works"});
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->info().type_name, "stage_works");
    EXPECT_EQ(found[1]->info().type_name, "nose_cone_works");
}

} // namespace
} // namespace city::spaceport
