/*
 * Checks the player that runs scenario text against a headless game, largely by the exact words it
 * gives when a step fails. The fixture sets up a panel of buttons, a list and a few native
 * commands. Its failure_of plays a piece of scenario on them and turns the outcome into text, so
 * that long tables can pair steps with reasons. The plays within one test share one game, and what
 * one leaves behind is there for the next. Further tests cover scripted replies, scenario files,
 * devices, locks, widget paths and the order in which server and HTTP replies arrive.
 */
#include "core/scriptable_commands.h"
#include "engine/commands/command.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/platform/device.h"
#include "engine/platform/http.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialog.h"
#include "engine/ui/input_widgets.h"
#include "engine/ui/layouts.h"
#include "engine/ui/list.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"
#include "headless/fake_server.h"
#include "headless/game_driver.h"
#include "headless/scenario/player.h"
#include "headless/scenario/scenario_files.h"
#include "headless/widget_path.h"

#include "engine/model/game_state.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <iostream>
#include <sstream>

namespace city {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The fixture's buttons differ in what a tap on them meets: a plain one, a hidden one, a disabled
// one, a covered one and so on. The tables below rely on their tags, positions and captions, and
// on the keys that the commands declare. A change to any of these in the constructor therefore
// shows up as a changed message in rows far down the file.
class player_test : public game_test {
protected:
    player_test()
    {
        // The panel's corner is at 200,100 and its children are placed relative to it. So plain,
        // at 0,0 with a size of 50 by 50, covers 200 to 250 across and 100 to 150 down, and the
        // table's `drag 210,110 220,120` starts and ends on that one button.
        const widget panel = desktop().create_child(rectangle{200, 100, 600, 300}).set_tag("panel");
        // A button made here traces its own tag when it is tapped, so a scenario can tell which
        // button a tap reached and not merely that it succeeded. The tag is captured by value,
        // because the action runs long after this call has returned.
        const auto add_button = [&](std::string tag, double x) {
            return panel.create_child(rectangle{x, 0, 50, 50}).set_tag(tag).set_action([tag] {
                trace("tapped {}", tag);
            });
        };
        // The caption needs its second word: `caption=Two` must fail against it, which shows that
        // = compares the whole caption while ~ looks for a piece.
        add_button("plain", 0).set_caption("Two words");
        add_button("unseen", 60).hide();
        add_button("dead", 120).set_disabled(true);
        // These two share one rectangle, and the one created later lies on top. `tap under`
        // therefore fails as covered by over, while `try-tap under` goes through and is taken by
        // over. Swapping the two lines would turn both results round.
        add_button("under", 180);
        add_button("over", 180);
        // The second set_action replaces the trace that add_button gave. Asking the panel for a
        // child that it does not have raises a fault during the tap, which is how the tests get a
        // fault out of an ordinary touch.
        add_button("faulty", 240).set_action([panel] { panel.child("nothing"); });
        // Inactive: one says why not, the other nothing.
        add_button("explains", 360).set_active(false).set_unactive_action([] { trace("not yet"); });
        // Without an action for the inactive state this button gives no sign of a tap, and the
        // player has to fail the step. Its neighbour, explains, traces a line in the same state,
        // and a tap on that one passes.
        add_button("asleep", 420).set_active(false);
        // It counts the tenths of a second that it is held.
        touch_area_widget(m_engine.json_ui_manager().create_from_string(
                              R"({"type": "lumo_touch_button", "tag": "held", "rect": [300, 0, 50, 50]})", "", panel))
            .set_press_action([this] { m_held_since = framework().clock().tick(); })
            .set_release_action([this] {
                // The division drops what is left of a tenth: a hold of 300 ms gives 300 / 100 and
                // traces `counted 3`. A hold below 100 ms traces nothing, so that a plain tap on
                // this button has no effect that the player could see, and is refused with the
                // advice to press, wait and release.
                if (const millis held = framework().clock().tick() - m_held_since; held >= 100)
                    trace("counted {}", held / 100);
            });

        // Two of the nine cells are in view, which puts row/5 out of sight and row/0 and row/1
        // within it. The drag rows need both kinds: dragging row/1 onto row/0 moves the list by
        // one cell, to a scroll_pos of 100, whereas row/5 cannot be dropped on without scrolling
        // first.
        const auto list = R"({"type": "lumo_spinboard", "rect": [0, 100, 200, 100], "visible_count": 2})";
        list_widget(m_engine.json_ui_manager().create_from_string(list, "row", panel))
            .set_delegate({[] { return 9; },
                [](const widget& parent, int index, const rectangle& rect) {
                    // The cell is made under the parent that the list hands over, in the rectangle
                    // given, and is returned to the list. The buttons in all cells have the same
                    // tag, so a path has to say which cell it means, and the index in the trace
                    // shows which one it got.
                    const widget cell = parent.create_child(rect);
                    cell.create_child(rectangle{0, 0, 40, 40}).set_tag("buy").set_action([index] {
                        trace("bought {}", index);
                    });
                    return cell;
                }});
        // The handlers do nothing but report success, because the tests are about the keys. A key
        // in brackets may be left out; one without them may not, so `schedule ping_to a=1` fails
        // for want of to. The first element is spelled as a pair since the type of the whole list
        // is deduced from it.
        for (const auto& [name, keys] : {std::pair("ping", "[a=N]"), {"ping_all", "[kind=TEXT]"},
                 {"ping_to", "to=ID [a=N]"}, {"one", ""}, {"two", ""}})
            m_engine.cmd_processor().add_native_command(
                name, keys, [](const auto&, auto&, auto&) { return cmd_local_processed; });
        // This command refuses itself by failing instead of returning a status. As its body has no
        // return statement, the return type must be written out; it would otherwise be deduced as
        // void and would not fit a handler.
        m_engine.cmd_processor().add_native_command(
            "refusing", "", [](const auto&, auto&, auto&) -> vorn_cmd_local_status { fail("it has no contract now"); });
        // The game settles once here, so that a test starts on a finished stage and not in the
        // middle of its construction.
        settle();
    }

    // Removing a folder that does not exist is no error, so tests that wrote no file need no check
    // of their own.
    ~player_test() override { std::filesystem::remove_all(m_folder); }

    /// A file of steps in a folder of the test's own, which it removes at its end.
    std::string write_steps(const std::string& name, std::string_view text) const
    {
        // Creating a folder that exists already does nothing, so a test may write several files.
        // Writing the same name twice replaces the text: whole.scenario is written twice in one
        // table, with the same content.
        std::filesystem::create_directories(m_folder);
        const std::string path = m_folder + "/" + name;
        // The stream is a temporary that is destroyed at the end of this statement, which flushes
        // and closes the file. The path can be handed to a player straight away. The text is
        // written by its length, so that zero bytes in it reach the file too.
        std::ofstream(path) << text;
        return path;
    }

    // Clock reading at the moment when held was pressed; its release action subtracts it from the
    // reading then.
    millis m_held_since = 0;
    // The process id keeps test programs that run at the same time out of each other's folders, as
    // the destructor deletes the folder with everything in it. TempDir ends with a separator, so
    // none is added here.
    const std::string m_folder = fmt::format("{}city_player_test_{}", testing::TempDir(), getpid());

    /// A strict player is that of `city_host play`: every error line and every scripted reply must be accounted for.
    std::string failure_of(std::string_view lines, bool is_strict = false)
    {
        // A failure becomes the return value here, so one table can hold steps that fail and steps
        // that do not. Exceptions of other types are not caught, and fail the test instead of
        // passing for a message.
        try {
            // Expectations do not look at lines from before the mark. Without it a row could be
            // satisfied by a `sent ping` that an earlier row left in the same game.
            mark();
            // The player is new for each call but the driver is the fixture's. Strictness and the
            // player's own bookkeeping start afresh, while objects, money, open windows and the
            // chat stay as the last call left them.
            headless::scenario_player player(*m_driver);
            player.expect_every_error(is_strict);
            // The second argument is the name that messages give to the text, which is why the
            // tables expect `file:3:` and the like.
            player.play(lines, "file");
            // A marker that tables may expect like any other reason. Since they look for a piece
            // of the result, no real message may contain these two words.
            return "no failure";
        } catch (const error& failure) {
            return failure.what();
        }
    }
};

// Covers steps that are misspelt, incomplete or untrue of the game, played by a player that is not
// strict. Each row expects a piece of the message, and where the place matters, the file and line
// before it.
TEST_F(player_test, a_failure_names_its_file_line_and_reason)
{
    const std::pair<const char*, const char*> cases[] = {
        {"# A comment.\n\nfly away", "file:3: fly away: there is no such step"},
        {"response {\n\"country\": {\"gold\": 3}}\nexpect gold 4", "file:3: expect gold 4: it is 3"},
        {"back\nresponse {\n\"a\": \"}\"", "file:2: a bracket is not closed"},
        {"expect text \"open", "file:1: a quote is not closed"},
        {"response {gold}", "bad JSON"},
        {"wait 5", "is no time"},
        {"back now", "\"now\" is one word too many"},
        {"include nowhere.steps", "file:1: include nowhere.steps: nowhere.steps cannot be read"},
        {"tap panel/absent/plain", "there is no widget panel/absent ("},
        {"tap unseen", "it is hidden"},
        {"tap dead", "dead is disabled"},
        {"tap under", "it is covered by over"},
        {"open info_dlg_3_cells\ntap plain", "it is covered by info_dlg_3_cells"},
        {"back\ntap faulty\nexpect gold 3", "file:2: tap faulty: fault: no widget \"nothing\""},
        {"tap plain\nexpect fault nothing", "there is no such fault"},
        {"expect widget plain caption=Two", "caption is \"Two words\""},
        {"expect not widget plain captoin=x", "it has no captoin"},
        {"expect not visible absent", "there is no widget absent"},
        {"expect not snet", "there is no such expectation"},
        {"schedule ping a=1\nexpect sent ping a=2", "among:\n  sent ping a=1"},
        {"schedule ping_to a=1",
            "file:1: schedule ping_to a=1: fault: ping_to goes out without to, which it always "
            "goes with: it declares to=ID [a=N]"},
        {"schedule ping_all kind=ping\nexpect sent ping", "there is no such line"},
        {"schedule put\nschedule scriptable put item_id=8401 throughput=10 pump_data=oil_res:10\nexpect not sent",
            "there is the line: sent put item_id=8401"},
        {"schedule ping\nexpect not sent", "there is the line: sent ping"},
        {"schedule ping\nexpect sent ping\nexpect sent ping", "file:3:"},
        {"schedule ping\nmark\nexpect sent ping", "file:3:"},
        {"schedule one\nschedule two\nexpect sent two\nexpect then sent one", "file:4:"},
        {"schedule move_to_rom item_id=1", "no module and no engine command registers move_to_rom; `city_host list`"},
        {"schedule scriptable ping", "registers the scriptable command ping"},
        {"give no_such_thing 1", "file:1: give no_such_thing 1: the city data knows no type or resource no_such_thing"},
        {"set barn no_such_thing 1", "the city data knows no type no_such_thing"},
        {"set resource no_such_thing 1", "knows no type or resource no_such_thing"},
        {"expect barn no_such_thing 0", "knows no type no_such_thing"},
        {"expect resource no_such_thing 0", "knows no type or resource no_such_thing"},
        {"place reed_cottage foo=bar", "reed_cottage stores no foo"},
        {"set object 1 foo=bar colour=red", "reed_cottage stores no foo, colour"},
        {R"(state {"country": {"field": "oops"}})", "country/field is a node, and the JSON makes it an attribute"},
        {R"(state {"country": {"gold": {"x": 1}}})", "country/gold is an attribute, and the JSON makes it a node"},
        {"try expect gold 1", "file:1: try expect gold 1: an expectation is not tried"},
        {"open show_quest colour=red id=1", "show_quest reads no colour; it reads id=ID"},
        {"open show_quest", "show_quest needs id=ID"},
        {"open ask_choose_material material=window_pane object=7",
            "material=window_pane is not a whole number from 0 (ID)"},
        // An opener's number takes the form of a command's: from 0 unless the key says it may lie below.
        {"open ask_choose_material material=-1 object=7", "material=-1 is not a whole number from 0 (ID)"},
        {"open search_neighborhood access_type=0.5", "access_type=0.5 is not a whole number (INT)"},
        // An opener's key that names a record is checked as a command's is.
        {"open ask_choose_material material=1 object=987654",
            "object=987654 is not an object of the command's room (room_object)"},
        {"open kick_user member_id=2002", "member_id=2002 is not a member of the player's own clan (own_member)"},
        {"open show_craft_object_dlg object=1 object=2", "show_craft_object_dlg reads one object"},
        {"open splash_screen need_to_show_preloader=yes",
            "need_to_show_preloader=yes is not true or false (true|false)"},
        {"open show_quest_list page=2", "show_quest_list reads no page; it reads no keys"},
        {"open join_neighborhood id=12", "no search has brought the clan 12"},
        {"http answer", "the body is missing"},
        {"http answer /top after 1s", "the body is missing"},
        {"http answer /top", "the body is missing: JSON or a quoted text"},
        {"http answer /top plain",
            "file:1: http answer /top plain: plain is no body: write JSON or a quoted text, \"plain\""},
        {"http answer /top 42", "42 is no body: write JSON or a quoted text, \"42\""},
        {"open purchase_outcome result=fail", "result=fail is not success or failure (success|failure)"},
        {"open ads_network network=1 load=loadd",
            "load=loadd is not one of loaded, loading, unknown or error (loaded|loading|unknown|error)"},
        {"open ads_network network=1 provider=okay",
            "provider=okay is not one of ok, pending or error (ok|pending|error)"},
        {"open ads_network network=1 show=watchd",
            "show=watchd is not one of watched, failed or skipped (watched|failed|skipped)"},
        {"open ads_bidder answer=completed",
            "answer=completed is not one of complete, error or never (complete|error|never)"},
        {"chat refuse conect", "\"conect\" is none of connect, login and join"},
        {"travel 0", "the player is in room 0 of his city already"},
        {"travel 0 of 9999", "9999 is not a friend of the player"},
        {"travel 0 of", "the friend is missing"},
    };
    // The scenario text is added to the failure, since all rows share this one line of code and
    // the row could not be told apart otherwise.
    for (const auto& [lines, reason] : cases)
        EXPECT_THAT(failure_of(lines), HasSubstr(reason)) << lines;
}

// Covers steps that would pass whatever the game did: a misspelt name that is rightly absent, a
// bound that holds for every value, a wait of no time. The player is strict here, as for a real
// scenario. Many rows that fail have a neighbour that expects `no failure`, which keeps the check
// from growing so wide that it turns away useful steps.
TEST_F(player_test, a_step_that_would_test_nothing_fails_with_what_was_meant)
{
    // A comment and a blank line are not steps, so this file would play without testing anything.
    const std::string empty = write_steps("empty.steps", "# Nothing yet.\n\n");
    // The text is a valid step; the ending .step in place of .steps is the one thing wrong with
    // it.
    const std::string misnamed = write_steps("misnamed.step", "mark\n");
    // The strings are owned by the table because some rows are joined from a path at run time. The
    // files those rows name are all written while the table is built, before the first row plays.
    // Order matters near the chat: the rows that expect no joined room and no connection must stay
    // above the one that includes clan7.steps, since the clan and its chat remain from there on.
    // The row after that include relies on it and sends a message that is then taken.
    const std::pair<std::string, std::string> cases[] = {
        // Names that the game cannot have, in either form.
        {"expect not sent run_bufff", "no module and no engine command registers run_bufff; `city_host list`"},
        {"expect not refused pnig", "registers pnig"},
        {"expect closed city_requests_dialg",
            "no module, no layout and no window so far has the tag city_requests_dialg"},
        {"expect not window no_such_dlg", "has the tag no_such_dlg"},
        {"expect not object carpentry_shd", "the city data knows no type carpentry_shd"},
        {"expect not trace server confirmed pnig", "registers pnig"},
        {"expect not trace sent pnig", "registers pnig"},
        {"expect not opened no_such_dlg", "has the tag no_such_dlg"},
        {"expect not sent send_bus\nexpect closed info_dlg_3_cells\nexpect not object summer_concert", "no failure"},
        {"expect not trace server refused ping room_id=0\nexpect not trace server confirmed room_id=0\n"
         "expect not opened info_dlg_3_cells\nexpect not trace server confirmed travel\n"
         "expect not opened santa_stash_recorder\nexpect not opened startup_host",
            "no failure"},
        // A condition on a name that no such line has had and no command looks for; one that says a name is absent.
        {"schedule ping a=1\nexpect not sent ping item_idd=1",
            "file:2: expect not sent ping item_idd=1: no such line of the game has item_idd=, as in: sent ping a=1"},
        {"expect not opened plain=1", "no such line of the game has plain="},
        {"expect not object 1 item_idd=3", "no node of the game's state has an attribute item_idd, and the city data"},
        {"expect not state country item_idd=1", "no node of the game's state has an attribute item_idd"},
        {"expect not object 1 materials~x\nexpect not state country gold=123456789", "no failure"},
        {"schedule ping a=1\nexpect not sent ping a=2\nexpect not sent ping !a\nexpect sent ping !item_idd\n"
         "expect not sent ping item_id=1\nexpect not sent one b=1",
            "no failure"},
        // Events of a type or tag that nothing has, a node that the state cannot have, a switch that nothing reads.
        {"expect not quest_event no_such:touch",
            "nothing in the game fires or waits for the quest_event no_such:touch"},
        {"expect not tutorial_event no_such_event", "no type or tag no_such_event"},
        {"expect not quest_event reed_cottage:pick\nexpect not tutorial_event reed_cottage:touch", "no failure"},
        {"expect not state country/boostrs",
            "the state cannot have country/boostrs: neither the city data nor the game's saved state has a node boostrs"},
        {"expect not state country/field/reed_cottage", "no failure"},
        {"version feature no_such_feature true",
            "nothing in the game asks for the feature no_such_feature, and the city data names none such"},
        {"version class no_such_class false", "nothing in the game asks for the class no_such_class"},
        {"version feature without_new_year_chests true\nversion class road_prizes false", "no failure"},
        {"notify no_provider some_event",
            "file:1: notify no_provider some_event: nothing in the game fires or listens to the provider no_provider"},
        {"notify country_provider_id country_field_changed_event", "no failure"},
        {"expect not notified no_such_provider",
            "nothing in the game fires or listens to the provider or event no_such_provider"},
        {"expect not notified country_provider_id no_such_event", "no failure"},
        // Attributes written as JSON are attributes too.
        {R"(place reed_cottage id=77 {"x": 30, "stat": "working"})", "reed_cottage stores no stat"},
        {R"(set object 1 {"foo": "bar"})", "stores no foo"},
        {R"(place reed_cottage id=79 {"zqzq_node": {"a": 1}})",
            "reed_cottage/zqzq_node: nothing in the game reads it: no node of the game's state has an attribute"},
        {R"(set object 1 {"zqzq_list": [{"a": 1}]})", "reed_cottage/zqzq_list: nothing in the game reads it"},
        // The scenario's own data, as the loader checks a file.
        {R"(state {"country": {"gold": "many"}})", "state/country/gold: \"many\" is no number, and is read as 0"},
        {R"(state {"country": {"coins": 1.5}})", "state/country/coins: 1.5 is no whole number, and is read as 1"},
        {R"(state {"country": {"gold": true}})", "state/country/gold: true is no number, and is read as 0"},
        {R"(state {"country": {"gold": -5}})", "state/country/gold: -5 is below 0"},
        {R"(state {"country": {"barn": {"fieldstone": -3}}})", "fieldstone: -3 is below 0"},
        {R"(state {"country": {"gold": 5, "barn": {"fieldstone": 0}, "field": {"updated_at": -1}}})", "no failure"},
        // A name that nothing in the game has, which the state does not keep; nor is it seen once turned away.
        {R"(state {"country": {"zqzq_flag": 1}})",
            "state/country/zqzq_flag: nothing in the game reads it: no node of the game's state has an attribute zqzq_flag"},
        {R"(state {"country": {"boosters": {"zqzq_flag": 0}}})",
            "state/country/boosters/zqzq_flag: nothing in the game reads it"},
        {R"(state {"country": {"field": {"zqzq_node": [{"a": 1}]}}})",
            "state/country/field/zqzq_node: nothing in the game reads it"},
        // A name is read where it stands: beside the country, in a misspelt country, in the field for its objects.
        {R"(state {"contry": {"gold": 5}})", "state/contry: nothing in the game reads it"},
        {R"(state {"zzqq": {"a": 1}})", "state/zzqq: nothing in the game reads it"},
        {R"(state {"country": {"field": {"objects": [{"id": 90, "type": "reed_cottage"}]}}})",
            "state/country/field/objects: nothing in the game reads it"},
        {R"(try state {"zzqq": {"a": 1}})"
         "\n"
         R"(state {"country": {"field": {"zzqq": 3}}})",
            "file:2: state {\"country\": {\"field\": {\"zzqq\": 3}}}: state/country/field/zzqq: nothing in the game"},
        {R"(response {"country": {"field": {"objects": [{"id": 90, "type": "reed_cottage"}]}}})",
            "state/country/field/objects: nothing in the game reads it"},
        {R"(try state {"country": {"zqzq_flag": 1}})"
         "\nexpect not state country zqzq_flag=1",
            "file:2: expect not state country zqzq_flag=1: no node of the game's state has an attribute zqzq_flag"},
        {R"(try state {"country": {"gold": -5, "zqzq_flag": 1}})"
         "\nexpect not state country zqzq_flag=1",
            "file:2: expect not state country zqzq_flag=1: no node"},
        {R"(state {"country": {"boosters": [], "$gold": 3, "barn": {}}})"
         "\nexpect gold 3",
            "no failure"},
        {R"(response {"country": {"gold": 4, "zqzq_flag": 1}})",
            "file:1: response {\"country\": {\"gold\": 4, "
            "\"zqzq_flag\": 1}}: state/country/zqzq_flag: nothing in the game reads it"},
        {R"(try response {"country": {"zqzq_flag": 1}})"
         "\nexpect not state country zqzq_flag=1",
            "file:2:"},
        {R"(response {"country": {"gold": 4, "boosters": {}}})"
         "\nexpect gold 4",
            "no failure"},
        {"server answer ping {\"country\": {\"zqzq_flag\": 1}}\nschedule ping a=1",
            "file:1: server answer ping {\"country\": {\"zqzq_flag\": 1}}: state/country/zqzq_flag: nothing in the game "
            "reads it"},
        {"server refuse ping {\"country\": {\"zqzq_flag\": 2}}\nschedule ping a=1",
            "file:1: server refuse ping {\"country\": {\"zqzq_flag\": 2}}: state/country/zqzq_flag: nothing"},
        {"server answer ping {\"country\": {\"gold\": 9, \"boosters\": {}}}\nschedule ping a=1\nexpect gold 9",
            "no failure"},
        {R"(type reed_copy {"type_id": 21})", "object type reed_copy has the type id 21 of island_cottage"},
        {"config marketplce {}", "file:1: config marketplce {}: nothing reads the configuration marketplce"},
        {"config marketplace {}", "no failure"},
        {R"(quests {"questz": {}})", "nothing reads the section questz: the step reads quests, events, achievements"},
        // A key said twice; whole numbers as commands read them, and no count below 0.
        {"schedule ping a=1 a=2", "a is given twice"},
        {"set coins 1.5", "\"1.5\" is no whole number"},
        {"set coins -5", "-5 is below 0"},
        {"set barn fieldstone -3", "-3 is below 0"},
        {"set barn coins 5", "coins is money, not an item of the storage: set coins N"},
        // A quantity beyond the largest is read as the largest, as in a state.
        {"set coins 2000000000000000\nexpect coins 1000000000000000\ngive coins 1\nexpect coins 1000000000000000\n"
         "set gold 9000000000000000000\nexpect gold 1000000000000000\n"
         "set resource fame 2000000000000000 3000000000000000\nexpect resource fame 1000000000000000\n"
         "expect state country/resource_maxima fame=1000000000000000",
            "no failure"},
        {"set resource population 1 -1", "-1 is below 0"},
        {"give fieldstone 2.5", "\"2.5\" is no whole number"},
        {"start-quest 1020.5", "\"1020.5\" is no whole number"},
        {"server-time 1700000000.5", "is no whole number"},
        {"quest-event sawmill:pick 1.5", "is no whole number"},
        {"give fieldstone 0", "a drop of 0 changes nothing"},
        {"quest-event sawmill:pick 0", "an event of count 0 counts nothing"},
        {"expect not gold five", "\"five\" is no whole number, and the value is one: the condition fails whatever"},
        {"expect coins !=1.5", "the condition holds whatever it is"},
        {"expect not barn fieldstone 2.5", "\"2.5\" is no whole number"},
        {"expect coins !=1\nexpect not barn fieldstone >0\nexpect preference rate fake_rate_sended !=x", "no failure"},
        {R"(chat receive {"params": {"n": 1.5}})", "params/n is 1.5: a member is a text, a truth value or a whole"},
        // Steps on what the game does not know.
        {"set unlocker ferri true", "file:1: set unlocker ferri true: nothing in the game asks for the unlocker ferri"},
        {"set unlocker ny2019_glade_1 true", "no failure"},
        {"preference zqzq_group zqzq_key 1",
            "file:1: preference zqzq_group zqzq_key 1: nothing in the game reads the preference zqzq_group zqzq_key"},
        {"expect not preference zqzq_group zqzq_other 1",
            "nothing in the game reads or writes the preference zqzq_group"},
        {"string *ZqzqCaption \"A caption\"",
            "file:1: string *ZqzqCaption \"A caption\": nothing in the game reads the text"},
        {"set room 999", "the configuration \"rooms\" has no room 999"},
        {"clear-zone no_such_unlock", "the seasonal location has no zone that no_such_unlock clears"},
        // A message into no room reaches no one.
        {R"(chat receive {"params": {"msg_type": 0, "user_name": "2002", "m": "aGk=", "time": 1700000002000}})",
            "file:1: chat receive {\"params\": {\"msg_type\": 0, \"user_name\": \"2002\", \"m\": \"aGk=\", "
            "\"time\": 1700000002000}}: the chat has joined no room, and the game never takes the message"},
        {R"(chat receive {"parms": {"text": "hi"}})",
            "a message has \"params\" and may have a \"command\", and no \"parms\""},
        {"chat lose", "the chat is not connected"},
        {"tutorial-event no_such:touch", "no step of the tutorial waits for no_such:touch"},
        {"action 1 action_put please now", "\"now\" is one word too many"},
        {"open received_request id=g1 name=send_gift_new availability=hiden",
            "availability=hiden is not one of available, disabled, hidden or room_specific (available|disabled|hidden|room_specific)"},
        // Files that hold no step.
        {"include " + empty, "file:1: include " + empty + ": " + empty + " holds no step"},
        {"include " + misnamed, "file:1: include " + misnamed + ": is not named *.steps, as an included file is"},
        {"try include " + misnamed, "is not named *.steps"},
        {"include " + write_steps("whole.scenario", "mark\n"), "is not named *.steps"},
        {"try include " + write_steps("whole.scenario", "mark\n"), "no failure"},
        // Expectations that are always true.
        {"expect text \"\"", "the text is empty"},
        {"expect line \"\"", "the text is empty"},
        {"expect log \"\"", "the text is empty"},
        {"expect trace \"\"", "the line's kind is empty"},
        {"expect not log eror \"pump is dry\"", "eror is no level: error, warning or info"},
        {"expect coins ~", "holds for every value"},
        {"expect widget plain caption~", "caption~ holds a piece of nothing"},
        // An absent attribute of a name that nothing has; an object that nothing has had.
        {"expect object 1 !item_idd", "no node of the game's state has an attribute item_idd, and the city data"},
        {"expect object 1 !typ", "no node of the game's state has an attribute typ"},
        {"expect object 1 !proces_end", "an attribute proces_end"},
        {"expect object 1 !item_id", "no failure"},
        {"expect not object 99999", "no object of the game has had the id 99999"},
        {"place reed_cottage id=78\nremove 78\nexpect not object 78", "no failure"},
        // A step that waits for nothing.
        {"wait 0ms", "0ms passes no time, and the step would wait for nothing"},
        {"wait 0s", "0s passes no time"},
        {"wait 1s every 0ms", "0ms passes no time"},
        {"jump 0s", "0s passes no time"},
        {"server answer ping after 0s", "file:1: server answer ping after 0s: 0s passes no time"},
        {"http refuse after 0ms", "0ms passes no time"},
        {"server delay ping 0ms", "0ms passes no time"},
        // A key said twice in an expectation.
        {"schedule ping a=1\nexpect sent ping a=1 a=1", "a=1 is said twice"},
        {"expect object 1 x>0 x>0", "x>0 is said twice"},
        // A count or money below 0.
        {"expect coins >-1", "a count is never below 0: the condition holds whatever it is"},
        {"expect coins !=-5", "the condition holds whatever it is"},
        {"expect not coins <0", "a count is never below 0: the condition fails whatever it is"},
        {"expect barn fieldstone >-1", "a count is never below 0"},
        {"expect widget panel children>-1", "a count is never below 0"},
        {"expect not state country gold=-1", "a count is never below 0: the condition fails whatever it is"},
        {"expect state country/barn copper_coil>-1", "a count is never below 0"},
        {"expect state country gold>0 room_id>-1\nexpect state country/barn copper_coil>0", "no failure"},
        {"expect coins >0\nexpect not coins <1\nexpect widget panel children>1", "no failure"},
        // A fraction where a whole number is compared; a bound that every value of a resource meets.
        {"expect coins >9999.5", "\"9999.5\" is no whole number, and the value is one"},
        {"expect barn fieldstone <2.5", "\"2.5\" is no whole number"},
        {"expect resource fame >-1", "fame is never below 0: the condition holds whatever it is"},
        {"expect resource fame <0", "fame is never below 0: the condition fails whatever it is"},
        {"expect resource fame >-1000000000000001", "the condition holds whatever it is"},
        {"set resource fame 3\nexpect resource fame >0\nexpect resource fame <4\nexpect not resource fame >5",
            "no failure"},
        // A key with a fixed set of values.
        {"open show_awards award=coins:100 view=singel", "view=singel is not single or text (single|text)"},
        {"open research_competition_dlg page=missoin",
            "page=missoin is not competition or mission (competition|mission)"},
        {"open show_factories_competition_dlg competition_event_id=1 page=building",
            "page=building is not top or buildings (top|buildings)"},
        {"open new_year_2019_event_dlg page=reward",
            "page=reward is not one of event, top or rewards (event|top|rewards)"},
        {"open collection_dlg opening_page_name=material",
            "opening_page_name=material is not builds or materials (builds|materials)"},
        {"open santa_stash_reward line=0 col=0 act=takes",
            "act=takes is not one of take, open_chest or del (take|open_chest|del)"},
        {"open city_beltway_bubble_collections_buff_info buff_type=tolls",
            "buff_type=tolls is not percent or limit (percent|limit)"},
        // A condition that adds nothing to what its step already checks.
        {"expect visible @desktop", "the desktop is always shown"},
        {"expect not hidden @desktop", "the desktop is always shown"},
        {"expect object 1 id=1", "id=1 is the object that the step names"},
        {"place reed_cottage id=81\nexpect object reed_cottage type=reed_cottage",
            "type=reed_cottage is the object that the step names"},
        {"place reed_cottage id=82\nexpect object 82 type=reed_cottage", "no failure"},
        {"expect widget plain tag=plain", "tag=plain is the widget that the step names"},
        // Touches that reach nothing.
        {"drag unseen plain", "file:1: drag unseen plain: it takes no touch: it is hidden"},
        {"press unseen", "file:1: press unseen: it takes no touch: it is hidden"},
        {"press plain unseen", "file:1: press plain unseen: it takes no touch: it is hidden"},
        {"press plain\nrelease plain", "no failure"},
        {"drag plain dead", "file:1: drag plain dead: it takes no drop: dead is disabled"},
        {"drag plain under\ndrag 210,110 220,120", "no failure"},
        // A list follows the finger; a drop place that its list would have to scroll to moves the start, so it fails.
        {"drag row/1 row/0\nexpect widget row scroll_pos=100", "no failure"},
        {"drag row/0 row/5", "file:1: drag row/0 row/5: it is out of sight where the finger is down"},
        // So does a finger that is down and moves or lets go on one; a place left out is missing, not a crash.
        {"press row/1\nmove row/5", "file:2: move row/5: it is out of sight where the finger is down"},
        {"press row/1\nrelease row/5", "file:2: release row/5: it is out of sight where the finger is down"},
        {"press row/1\nmove row/0\nrelease row/1\nexpect widget row scroll_pos=100", "no failure"},
        {"drag", "file:1: drag: the place is missing"},
        {"drag plain", "file:1: drag plain: the place is missing"},
        {"press", "file:1: press: the place is missing"},
        {"tap asleep", "it is an inactive button, and the tap has said nothing"},
        {"tap explains\nexpect trace not yet", "no failure"},
        // A button that counts only while held.
        {"tap held", "it counts while it is held, and the tap has done nothing: say press held, wait TIME, release"},
        {"press held\nwait 300ms\nrelease held\nexpect trace counted 3", "no failure"},
        // A chat message's member that the game does not look for. Last: the clan and its chat stay.
        {"include scenarios/neighborhood/clan7.steps\n"
         R"(chat receive {"params": {"msg_type": 0, "user_name": "2002", "txet": "aGk=", "time": 1700000003000}})",
            "file:2: chat receive {\"params\": {\"msg_type\": 0, \"user_name\": \"2002\", \"txet\": \"aGk=\", "
            "\"time\": 1700000003000}}: nothing in the game reads params/txet"},
        {R"(chat receive {"params": {"msg_type": 0, "user_name": "2002", "m": "aGk=", "time": 1700000004000}})",
            "no failure"},
        // One that the room's history brings back once the chat has joined again is read then.
        {"chat refuse connect\nchat lose\n"
         R"(chat receive {"params": {"msg_type": 0, "user_name": "2002", "txet": "aGk=", "time": 1700000005000}})"
         "\nwait 5s",
            "file:3: chat receive {\"params\": {\"msg_type\": 0, \"user_name\": \"2002\", \"txet\": \"aGk=\", "
            "\"time\": 1700000005000}}: nothing in the game reads params/txet"},
        // A tag that is never a window's, as the bubble's.
        {"tap-object fortune_fountain\nexpect closed city_buff_bubble",
            "file:2: expect closed city_buff_bubble: city_buff_bubble is a bubble, never a window"},
        {"expect not window city_buff_bubble", "city_buff_bubble is a bubble, never a window"},
        {"expect not window city_awards_dlg", "no failure"},
    };
    // Strictness is what makes rows expecting `no failure` demanding: an unclaimed error line or
    // an unused scripted reply would fail them as well.
    for (const auto& [lines, reason] : cases)
        EXPECT_THAT(failure_of(lines, true), HasSubstr(reason)) << lines;
    // EXPECT_THROW looks only at the type of what is thrown. The inner handler compares the
    // message and throws it on, so both are checked by one play.
    EXPECT_THROW(
        try { headless::scenario_player(*m_driver).play_file(empty); } catch (const error& failure) {
            // The message has the path but no line number, because there is no step whose line
            // could be named.
            EXPECT_EQ(failure.what(), empty + " holds no step");
            throw;
        },
        error);
    // So does standard input.
    std::istringstream comments("# Nothing yet.\n");
    // The player reads standard input when the file is called `-`. Its buffer is replaced by one
    // with a lone comment, and the old one is kept, because it has to be put back before the local
    // stream is destroyed; std::cin would otherwise point to a buffer that is gone.
    std::streambuf* const console = std::cin.rdbuf(comments.rdbuf());
    EXPECT_THROW(
        try { headless::scenario_player(*m_driver).play_file("-"); } catch (const error& failure) {
            // Input that has no path is called <stdin> in messages.
            EXPECT_EQ(failure.what(), std::string("<stdin> holds no step"));
            throw;
        },
        error);
    // This line is reached even when the check above fails, since EXPECT_THROW records a failure
    // and carries on. An ASSERT in its place could return first and leave std::cin on the local
    // buffer.
    std::cin.rdbuf(console);
}

// A zero byte in a step would cut the message short for whoever reads it as a C string, and
// control bytes could disturb the terminal that shows it. Both have to come out as \x followed by
// two digits.
TEST_F(player_test, a_byte_that_would_end_the_message_shows_escaped)
{
    using namespace std::string_literals;
    // The s suffix builds the string from the literal's full length. As a plain character pointer
    // the text would stop at the \0, after `te`, and the rest of the step would not reach the
    // player.
    EXPECT_EQ(failure_of("mark\nexpect te\0xt \"a\"\n"s),
        R"(file:2: expect te\x00xt "a": there is no such expectation; docs/scenarios.md lists them)");
    // The literal is split after \x7f because a hexadecimal escape takes in as many digits as
    // follow, and the E of the next letters is one. Adjacent literals are joined after their
    // escapes are read, and the suffix on the last part applies to the whole.
    const std::string binary = write_steps("binary.scenario",
        "\x7f"
        "ELF\x02\x01\0\0\x1b[2J\n"s);
    try {
        headless::scenario_player(*m_driver).play_file(binary);
        // Needed because the check sits in the handler: a player that accepted the file would skip
        // it and the test would pass without having compared anything.
        ADD_FAILURE() << "it played";
    } catch (const error& failure) {
        // The player refuses the first line as an unknown step rather than as an unreadable file.
        // Printable characters such as `[2J` stay as they are; the bytes around them are escaped.
        EXPECT_EQ(failure.what(),
            binary + R"(:1: \x7fELF\x02\x01\x00\x00\x1b[2J: there is no such step; docs/scenarios.md lists them)");
    }
}

// Five kinds of expectation and the one for faults search a text for a piece, and all must agree
// on where a word or number ends. One command puts the same text in all these places, and each
// piece is tried on every one of them.
TEST_F(player_test, a_piece_is_found_only_as_whole_words_and_numbers)
{
    // One text, shown as a caption and written as a trace, a log line and a fault, which each step looks for.
    std::string text;
    // The text is captured by reference, so the loops below change what gauge shows by assigning
    // to it and need no new command. In return gauge must not run after this test's body has
    // ended.
    m_engine.cmd_processor().add_native_command("gauge", "", [this, &text](const auto&, auto&, auto&) {
        at("panel/plain").set_caption(text);
        trace("gauge {}", text);
        conlog("{}", text);
        report_fault("{}", text);
        return cmd_local_processed;
    });
    // Dumping the piece as JSON puts it in quotes and escapes what needs it, so that a piece with
    // spaces reaches the step as one argument.
    const auto steps_for = [](const std::string& piece) {
        const std::string quoted = json_value(piece).dump();
        return std::vector<std::string>{"expect text " + quoted, "expect widget plain caption~" + quoted,
            "expect line " + quoted, "expect log " + quoted, "expect trace gauge " + quoted};
    };
    // A point or comma between digits belongs to the number. Thus x2 is not found in `x2.5`, nor 1
    // in `1,500`, but x2 is found in `x2. Ten minutes`, where the point ends a sentence. A comma
    // does not always join: `12,2001,2002` is a list, and a piece may stop after one of its
    // commas. An underscore counts as part of a word, so copper is not in copper_watch, while
    // _grey_ brings its own underscores as ends and is found.
    const struct {
        const char* text;
        const char* piece;
        bool is_found;
    } cases[] = {
        {"Current acceleration: x2.5", "Current acceleration: x2", false},
        {"Current acceleration: x2", "Current acceleration: x2", true},
        {"Current acceleration: x2. Ten minutes left.", "acceleration: x2", true},
        {"x10 faster", "x1", false},
        {"Level 12", "2", false},
        {"Level 12", "Level 1", false},
        {"Costs 1,500 coins", "1", false},
        {"Costs 1,500 coins", "500 coins", false},
        {"Costs 1,500 coins", "1,500", true},
        {"ids 12,2001,2002", "ids 12,2001,", true},
        {"Ready in 2.5 h", "5 h", false},
        {"Ready in 2, then 3", "Ready in 2", true},
        {"Coppery light", "Copper", false},
        {"Coppery light", "pery light", false},
        {"a copper_watch", "copper", false},
        {"multi_quest_bg_grey_hd", "_grey_", true},
        {"(x3) Ready!", "x3", true},
    };
    for (const auto& [shown, piece, is_found] : cases) {
        // Set before any play of this row, as gauge reads the text at the time it runs.
        text = shown;
        const std::string wanted = is_found ? "no failure" : "";
        for (const std::string& step : steps_for(piece)) {
            // Running gauge also reports a fault, which would fail the play on its own. The second
            // line claims it by the whole text, which always matches, so the third line alone
            // decides the outcome.
            const std::string lines = "schedule gauge\nexpect fault " + json_value(shown).dump() + "\n" + step;
            const std::string failure = failure_of(lines);
            // The comparison works in both directions: a piece that should be found must give no
            // failure, and one that should not must give some. The message is printed because a
            // play could also fail for a reason that has nothing to do with the piece.
            EXPECT_EQ(failure == "no failure", is_found) << step << " on \"" << shown << "\": " << failure;
        }
        // Faults are tried apart from the other five, since here the piece itself, and not the
        // whole text, has to claim the fault.
        const std::string fault = "schedule gauge\nexpect fault " + json_value(piece).dump();
        EXPECT_EQ(failure_of(fault) == "no failure", is_found) << fault << " on \"" << shown << "\"";
        // When the piece did not match, the fault of that play is still unclaimed. It is taken
        // away here so that the following play does not meet it.
        m_driver->lines().take_faults();
    }
    // A trace's later words are whole in the line, not only in what follows the word before them.
    text = "Costs 1,500 coins";
    // Words after the trace's kind are looked for one after another, and a cut may fall between
    // two of them. `"Costs 1," 500` splits 1,500 into parts that would fit if the search started
    // afresh behind each match; it must fail, while the unbroken `Costs 1,500 coins` is found.
    for (const auto& [words, is_found] : {std::pair{"\"Costs 1,\" 500", false}, std::pair{"Costs \"500 coins\"", false},
             std::pair{"\"Costs 1,\" \"500 coins\"", false}, std::pair{"Costs 1,500 coins", true}}) {
        // The fault that gauge reports is claimed by a word that is in the text for sure, which
        // leaves the result to the trace expectation.
        const std::string lines = "schedule gauge\nexpect fault Costs\nexpect trace gauge " + std::string(words);
        EXPECT_EQ(failure_of(lines) == "no failure", is_found) << lines;
    }
    // What the step found is what it says.
    text = "Current acceleration: x2.5";
    // A refused piece is easy to mistake for a missing text. The message must therefore quote what
    // the screen does show, here x2.5, next to which the wanted x2 is plainly the difference.
    EXPECT_THAT(failure_of("schedule gauge\nexpect fault acceleration\nexpect text \"Current acceleration: x2\""),
        AllOf(HasSubstr("the screen shows"), HasSubstr("\"Current acceleration: x2.5\"")));
}

// A step that expects a window to be closed passes for any misspelt tag, so the player demands
// that the tag be known. This test fixes the two ways for that beyond a module's or layout's name.
TEST_F(player_test, a_window_is_known_by_a_tag_that_code_gives_it_or_once_it_has_been_shown)
{
    // Tags that the game's code gives its windows in place of a module's name are known before they are shown.
    EXPECT_EQ(
        failure_of("expect not window quest_success_dlg\nexpect not window purchase_failure_box\n"
                   "expect closed friends_filter_dlg\nexpect closed city_trunk_bubble\n"
                   "expect not window ui_neighborhood_second\nexpect not window remove_user_from_neighborhood\n"
                   "expect not window sales_expands_locked_msgbox\nexpect not window external_bundle_download_error\n"
                   "expect closed neighborhood_orders_materials_bubble\n"
                   "expect closed ny_2019_clickers_progress_bar_widget"),
        "no failure");
    // Has to come before the dialog is shown: the tag becomes known by that, and the same step
    // would then be accepted.
    EXPECT_THAT(failure_of("expect closed renamed_dlg"), HasSubstr("no window so far has the tag renamed_dlg"));
    // The dialog is opened under its module's name and then given a tag that no module has, so the
    // showing is the one thing that can make the tag known.
    show_dialog("info_dlg_3_cells").set_tag("renamed_dlg");
    settle();
    // The tag stays known after the window has gone. If it were checked against the open windows
    // alone, the last step would fail exactly when the window had closed as expected.
    EXPECT_EQ(failure_of("expect window renamed_dlg\nback\nexpect closed renamed_dlg"), "no failure");
}

// A strict player holds an error line against the step that wrote it, until an expectation names
// it. The rows fix how long an expectation has for that, and that one line serves one claim.
TEST_F(player_test, an_error_line_fails_its_step_unless_an_expectation_claims_it_in_time)
{
    // It logs an error and still reports success, so in these rows the log line is the one reason
    // to fail.
    m_engine.cmd_processor().add_native_command("dry_pump", "", [](const auto&, auto&, auto&) {
        errlog("the pump is dry");
        return cmd_local_processed;
    });
    // Writes the same words at a lower level, which makes the level the single difference between
    // the rows that use the two pumps.
    m_engine.cmd_processor().add_native_command("noting_pump", "", [](const auto&, auto&, auto&) {
        conlog("the pump is dry");
        return cmd_local_processed;
    });
    const auto strict_failure_of = [&](std::string_view lines) { return failure_of(lines, true); };
    // A tried include leaves out its expectations, and with them the claims on the lines that it writes.
    const std::string tried =
        write_steps("tried_pump.steps", "schedule dry_pump\nexpect log \"pump is dry\"\nschedule ping\n");
    const std::pair<std::string, const char*> cases[] = {
        {"schedule dry_pump",
            "file:1: schedule dry_pump: an error that no `expect log` claims: error: the pump is dry"},
        {"schedule ping\nschedule dry_pump\nexpect not window", "file:2: schedule dry_pump: an error that no"},
        {"schedule dry_pump\nschedule ping\nexpect log \"pump is dry\"", "file:1: schedule dry_pump: an error"},
        {"schedule dry_pump\nmark", "file:1: schedule dry_pump: an error"},
        {"schedule dry_pump\nexpect log \"pump is dry\"\nschedule dry_pump\nexpect not window", "file:3:"},
        {"schedule dry_pump\nexpect log \"pump is dry\"\nexpect log \"pump is dry\"",
            "file:3: expect log \"pump is dry\": there is no such line, or it is claimed"},
        {"schedule dry_pump\nexpect not window\nserver delay ping 1s\nexpect log \"pump is dry\"\nschedule ping",
            "no failure"},
        {"ignore-errors\nschedule dry_pump", "no failure"},
        {"schedule dry_pump\nignore-errors", "file:1: schedule dry_pump: an error"},
        {"try schedule dry_pump\nschedule ping", "file:1: try schedule dry_pump: an error"},
        {"try include " + tried + "\nschedule ping", "no failure"},
        // A level names the kind of line.
        {"schedule noting_pump\nexpect log error \"pump is dry\"", "there is no such line, or it is claimed"},
        {"schedule noting_pump\nexpect log info \"pump is dry\"", "no failure"},
        {"schedule dry_pump\nexpect log error \"pump is dry\"", "no failure"},
        // So does a command refused here.
        {"schedule refusing",
            "file:1: schedule refusing: a command refused here that no `expect refused` claims: refused refusing: it "
            "has no contract now"},
        {"schedule refusing\nexpect refused refusing \"no contract\"", "no failure"},
        {"ignore-errors\nschedule refusing", "no failure"},
    };
    for (const auto& [lines, reason] : cases)
        EXPECT_THAT(strict_failure_of(lines), HasSubstr(reason)) << lines;
    // The same step passes for a player that is not strict, so the failures above come from
    // strictness and not from the command.
    EXPECT_EQ(failure_of("schedule dry_pump"), "no failure");

    // An expectation that reads the saved state runs the game's writers: what they log is the expectation's.
    m_engine.game_state().add_handler({.name = "gauge", .save = [](state_node&) { errlog("the gauge is stuck"); }});
    EXPECT_THAT(strict_failure_of("back\nprint-state country/barn"), HasSubstr("file:2: print-state country/barn: an"));
    EXPECT_EQ(strict_failure_of("back\nprint-state country/barn\nexpect log \"gauge is stuck\""), "no failure");
}

// A reply scripted for a command that never comes usually means a misspelt name or a command that
// was not sent. A strict play reports it at its end, at the line that scripted it.
TEST_F(player_test, a_scripted_reply_that_nothing_takes_fails_the_step_that_scripted_it)
{
    const auto strict_failure_of = [&](std::string_view lines) { return failure_of(lines, true); };
    const std::pair<const char*, const char*> cases[] = {
        {"server answer ping {\"country\": {}}\nschedule ping\nserver refuse\nschedule one", "no failure"},
        {"server answer pnig {\"country\": {}}\nschedule ping",
            "file:1: server answer pnig {\"country\": {}}: no command pnig came to take this reply"},
        {"server refuse\nserver delay ping 1s\nschedule ping", "file:2: server delay ping 1s: no command ping came"},
        {"server answer ping\nserver answer ping\nschedule ping", "file:2: server answer ping: no command ping"},
        {"server refuse travel", "file:1: server refuse travel: no travel came to take this reply"},
        {"server answer\nback", "file:1: server answer: no command came to take this reply"},
        {"http answer /top \"x\"", "file:1: http answer /top \"x\": no request for an address with /top came"},
        {"http refuse", "file:1: http refuse: no request came to take this reply"},
        {"chat refuse login", "file:1: chat refuse login: no chat login came to take this reply"},
        {"ignore-errors\nserver answer pnig", "no failure"},
        {"server answer pnig\nignore-errors", "file:1: server answer pnig: no command pnig came"},
    };
    for (const auto& [lines, reason] : cases)
        EXPECT_THAT(strict_failure_of(lines), HasSubstr(reason)) << lines;
    // A reply that a test scripts for the commands it sends itself is not the player's to blame.
    EXPECT_EQ(failure_of("server answer pnig"), "no failure");
    // An included file's step is to blame, not the include, whether tried or not.
    const std::string included = write_steps("replies.steps", "# A reply.\nserver answer pnig\n");
    // The message must lead to the included file and its second line, as the first is a comment.
    // Trying the include makes no difference: a step inside it that worked and scripted a reply is
    // still answerable for it.
    for (const std::string how : {"include ", "try include "})
        EXPECT_THAT(strict_failure_of(how + included + "\nschedule ping"),
            HasSubstr(included + ":2: server answer pnig: no command pnig came"));
    // Nor is what an earlier play, which failed before its end, left waiting on the same game.
    EXPECT_THAT(strict_failure_of("server answer pnig\nfly away"), HasSubstr("file:2: fly away"));
    // The play before this one stopped at `fly away` with its reply for pnig unused, and that
    // reply must not be charged to either of these two, the strict one included.
    EXPECT_EQ(failure_of("back"), "no failure");
    EXPECT_EQ(strict_failure_of("back"), "no failure");
}

// Replies that a test scripts by itself belong to the test and may be taken by a later play of its
// own. Those of a separate player belong to that play. The driver's server keeps the two apart.
TEST_F(player_test, a_test_answers_at_its_end_for_each_reply_that_it_scripts)
{
    // The reply and the command that takes it are in different plays, so the check cannot be made
    // at the end of each play; it would blame this line although the next one uses the reply.
    play("server answer ping {\"country\": {}}");
    play("schedule ping");
    // Taking the list also empties it: the reply left over at one check does not turn up in the
    // next. It further keeps the leftovers that this test makes on purpose from failing it at its
    // end.
    EXPECT_THAT(m_driver->server().take_untaken_replies(), testing::IsEmpty());
    // A play of its own on the same game, which fails or not, neither takes the test's replies nor blames them.
    play("server answer pnig {\"country\": {}}");
    // This play leaves a reply for ping behind when it fails. The list taken below has one
    // element, for pnig, which shows that the play's leftover was not counted as the test's and
    // that the test's own was still there.
    EXPECT_THAT(failure_of("server answer ping\nfly away", true), HasSubstr("file:2: fly away"));
    EXPECT_EQ(failure_of("back", true), "no failure");
    EXPECT_THAT(m_driver->server().take_untaken_replies(), ElementsAre(HasSubstr("no command pnig came")));

    // The expected messages name the source line of the play call just below, so nothing, not even
    // a comment or a blank line, may be put between the two.
    const int line = __LINE__ + 1;
    play("server answer pnig {\"country\": {}}\nschedule ping\nchat refuse login");
    // In the format string doubled braces stand for single ones, so that {{"country": {{}}}} comes
    // out as the JSON that was scripted. The plain {} takes the line number.
    EXPECT_THAT(m_driver->server().take_untaken_replies(),
        ElementsAre(fmt::format(
            R"(tests/headless/player_test.cpp:{}: server answer pnig {{"country": {{}}}}: no command pnig came to take )"
            "this reply",
            line)));
    // Refusals of the chat are kept by its own server and have to be taken apart from the replies.
    // The step is the third line of the played text, hence two more than the line of the call,
    // although the text is written on one source line.
    EXPECT_THAT(m_driver->chat_server().take_untaken_refusals(),
        ElementsAre(fmt::format("tests/headless/player_test.cpp:{}: chat refuse login: no chat login came to take this "
                                "reply",
            line + 2)));
}

// A scenario file with a wrong ending, or steps that nobody includes, would be skipped without a
// word. This looks at which files are reported, first in a folder made for it and then in the real
// one.
TEST(scenario_files, are_each_played_or_included_by_one_that_is)
{
    // TempDir already ends with a separator, so the joined path has two in a row. It is normalised
    // because the messages compared below begin with the folder as the search writes it.
    const std::string folder = std::filesystem::path(testing::TempDir() + "/scenario_files").lexically_normal();
    // Clears what a run that was broken off may have left; an extra file would appear in the list
    // of unplayed ones.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder + "/steps");
    for (const char* name :
        {"a.scenario", "a.senario", "b.scenario.txt", "steps/used.steps", "steps/tried.steps", "steps/stray.steps"})
        std::ofstream(folder + "/" + name) << "back\n";
    // Replaces the text that the loop wrote to this file. One include is tried and written with a
    // leading ./, and both must count as uses of the files they name, which leaves stray.steps as
    // the one that is not included.
    std::ofstream(folder + "/a.scenario") << "include steps/used.steps\ntry include ./steps/tried.steps\n";
    // The order is part of the expectation. The wrongly named files are reported with the naming
    // rule, the unused steps with the reason that nothing includes them.
    EXPECT_THAT(headless::unplayed_scenario_files(folder),
        ElementsAre(folder +
                "/a.senario: is never played: a scenario is named *.scenario, and the steps that one "
                "includes *.steps",
            HasSubstr("b.scenario.txt: is never played"),
            folder + "/steps/stray.steps: no scenario includes it, so it is never played"));
    // The path is relative to the directory that the tests run in. It is a check on the repository
    // itself: a new file in that folder that is misnamed, or steps left without a scenario, fail
    // here.
    EXPECT_THAT(headless::unplayed_scenario_files("scenarios"), testing::IsEmpty());
    std::filesystem::remove_all(folder);
}

/// A game test that only scripts a reply, which its end must then blame.
class scripts_a_dead_reply : public game_test {
public:
    // The class is not registered with the test framework, so it does not run on its own. Its body
    // is called directly by the test below.
    void TestBody() override { play("server answer pnig {\"country\": {}}"); }
};

TEST(game_test_end, fails_the_test_on_a_reply_that_nothing_took)
{
    // The macro catches the failures raised within its statement and demands exactly one, with the
    // given text. Its statement cannot use local variables of the test around it, so the object is
    // made inside. The inner braces end its life there too, which keeps whatever its destruction
    // reports within reach of the macro.
    EXPECT_NONFATAL_FAILURE(
        {
            scripts_a_dead_reply test;
            test.TestBody();
        },
        "no command pnig came to take this reply");
}

// A step must be checked as a whole before any of it is applied. In each tried step something is
// acceptable and something is not, and the acceptable part must be left undone as well.
TEST_F(player_test, a_refused_attribute_or_node_changes_nothing)
{
    // The whole saved state is compared and not single values, so a half-applied change is noticed
    // wherever it lands. In the third step, for instance, the gold of 3 is valid by itself and
    // would remain if the state were written as it is read.
    const state_node before = framework().game_state().save();
    play(R"(
        try place reed_cottage id=77 foo=bar
        try set object 1 x=5 foo=bar
        try state {"country": {"gold": 3, "field": "oops"}}
        try state {"country": {"gold": -5, "coins": 1.5}}
    )");
    // The steps above are all tried, so their failures do not stop the play, and this comparison
    // is what shows that they did nothing.
    EXPECT_TRUE(framework().game_state().save() == before);
}

TEST_F(player_test, a_tried_step_says_that_it_failed_and_what_it_leaves_out)
{
    // Collects what the player prints. The callback may be called several times for one step, so
    // the pieces are appended.
    std::string shown;
    headless::scenario_player(*m_driver, [&](std::string_view text) {
        shown += text;
    }).play("try tap unseen\ntry tap plain", "file");
    EXPECT_THAT(
        shown, HasSubstr("> try tap unseen\n  failed, and the scenario goes on: it takes no tap: it is hidden"));
    // The step that worked is printed without such a remark; a player that added it to every tried
    // step would pass the check above.
    EXPECT_THAT(shown, testing::Not(HasSubstr("> try tap plain\n  failed")));

    // The gold need not be 1: an expectation in a tried include is left out without being judged,
    // and the printed line has to say so, lest it be taken for a check that passed.
    const std::string included = write_steps("tried.steps", "expect gold 1\n");
    // Emptied so that the output of the first player cannot satisfy the check of the second.
    shown.clear();
    headless::scenario_player(*m_driver, [&](std::string_view text) {
        shown += text;
    }).play("try include " + included, "file");
    EXPECT_THAT(shown, HasSubstr("> expect gold 1 (left out, as it is tried)"));
}

TEST_F(player_test, the_state_prints_as_indented_json)
{
    std::string shown;
    headless::scenario_player(*m_driver, [&](std::string_view text) {
        shown += text;
    }).play("set barn fieldstone 3\nprint-state country/barn", "file");
    // Quantities are printed as quoted text, and the keys appear in alphabetical order. The
    // copper_coil is not set in this test but belongs to the state that it starts with, so a
    // change to the starting barn has to be carried over to this line.
    EXPECT_THAT(shown, HasSubstr("{\n  \"copper_coil\": \"2\",\n  \"fieldstone\": \"3\","));
}

// Neither kind of device may be taken for the absence of the other, as the desktop is neither
// phone nor tablet.
TEST_F(player_test, a_device_is_a_phone_a_tablet_or_neither)
{
    // Each row has the step, whether it gives a phone, whether it gives a tablet, and the size of
    // the screen. Neighbouring rows differ in size and in at least one of the flags, so a step
    // without effect would be seen.
    const std::tuple<const char*, bool, bool, vector2> devices[] = {
        {"device tablet", false, true, {1024, 768}},
        {"device desktop", false, false, {1280, 800}},
        {"device phone", true, false, {1136, 640}},
    };
    for (const auto& [step, is_phone, is_tablet, size] : devices) {
        play(step);
        const device_info& device = framework().device();
        // The size is read from the desktop widget, which shows that the step has resized the
        // screen and not merely changed the description of the device. Comparing tuples reports
        // all three values together when one is wrong.
        EXPECT_EQ(std::tuple(device.is_phone, device.is_tablet, size_of(desktop().rect())),
            std::tuple(is_phone, is_tablet, size))
            << step;
    }
}

TEST_F(player_test, a_locked_window_takes_no_tap)
{
    // A dialog reduced to what the test needs: a window with one working button at its corner.
    // Since ok is shown, enabled and has an action, the lock is the reason left for refusing the
    // tap.
    struct locking_dlg final : dialog {
        void on_init_dialog() override
        {
            view().set_rect({0, 0, 200, 100});
            view().create_child(rectangle{0, 0, 50, 50}).set_tag("ok").set_action([] { trace("tapped ok"); });
        }
        bool is_lock_interface() const override { return true; }
    };
    // The class must be registered under its name first, because show_dialog is given that name
    // and not the type.
    framework().modules().add<locking_dlg>("locking_dlg");
    show_dialog("locking_dlg").lock_interface();
    EXPECT_THAT(failure_of("tap locking_dlg/ok"), HasSubstr("locking_dlg is locked"));
}

// A tap on an object of the field does not go through a widget, so the lock must be checked for it
// separately. The same tap is made with the gate shut and then without a gate.
TEST_F(player_test, a_tap_on_the_field_fails_while_the_interface_is_locked)
{
    play("place fortune_fountain id=991 x=40 y=40");
    // A gate that answers false holds back all input, as it would while the interface is locked.
    m_engine.windows().set_input_gate([] { return false; });
    EXPECT_THAT(failure_of("tap-object 991"), HasSubstr("tap-object 991: it takes no tap: the interface is locked"));
    // The gate has to be taken off before the second tap; the same step then passes on the same
    // object, which shows that the first was refused for the lock and not for its place.
    m_engine.windows().set_input_gate(nullptr);
    EXPECT_EQ(failure_of("tap-object 991"), "no failure");
    // That the step did not fail is not enough: the object must also have become the selected one.
    EXPECT_EQ(m_engine.scene_view().get_selected_object(), m_engine.game().get_field().get_object_by_id(991));
}

// Here the touch is given as a point on the screen, not as an object, and so has to find its own
// way past the windows to the field.
TEST_F(player_test, a_finger_on_the_screen_taps_the_field_where_the_windows_leave_it)
{
    play("place fortune_fountain id=991 x=4 y=4");
    scene_view_service& scene = m_engine.scene_view();
    // With nothing selected beforehand, the selection checked at the end can come from the tap
    // alone.
    scene.reset_selected_object();
    // The object is placed at 4,4, so 4.5,4.5 is half a cell inside it. A point on the corner
    // itself could fall to a neighbouring cell when it is turned into screen coordinates.
    const vector2 point = scene.field_to_screen({4.5, 4.5});
    // A window at this point would swallow the touch, and the test would then say nothing about
    // the field. It stops here with that reason instead of failing further down.
    ASSERT_FALSE(m_engine.windows().takes_touch_at(point));
    EXPECT_EQ(failure_of(fmt::format("try-tap {},{}", point.x, point.y)), "no failure");
    EXPECT_EQ(scene.get_selected_object(), m_engine.game().get_field().get_object_by_id(991));
}

TEST_F(player_test, a_tappable_button_acts_on_a_tap_where_an_inactive_one_only_says_why_not)
{
    EXPECT_EQ(failure_of("expect tappable plain\nexpect not tappable dead"), "no failure");
    // The button that was tappable a line ago is now inactive, with no other change, so the new
    // answer is due to that.
    at("panel/plain").set_active(false);
    EXPECT_THAT(failure_of("expect tappable plain"), HasSubstr("it is an inactive button"));
    // The button is still on the screen. Tappable thus asks for more than visible, and a scenario
    // can tell an inactive button from one that is gone.
    EXPECT_EQ(failure_of("expect not tappable plain\nexpect visible plain"), "no failure");
}

// Paths are used in both directions: the player turns a path into a widget, scrolling if it must,
// and path_of gives a widget a path for messages. The two have to agree.
TEST_F(player_test, paths_scroll_to_their_cell_and_lead_back_to_every_widget)
{
    // Cell 7 is far outside the two in view, so the first tap needs the list to scroll. In
    // `buy[1]` the count starts at 0, which makes it the button of cell 1. The try-tap on under is
    // taken by over. An expectation uses up the line that it finds, and `then` looks behind the
    // last one found, so the final `expect not trace tapped` says that no other button was
    // touched.
    play(R"(
        tap row/7/buy
        tap panel/buy[1]
        try-tap under
        tap faulty
        expect fault nothing
        expect trace bought 7
        expect then trace bought 1
        expect then trace tapped over
        expect not trace tapped
        expect widget row cell_count=9 width>199
    )");
    // Goes through every widget below the desktop, those of the game's own screen included, so two
    // widgets that share a tag must still get paths that tell them apart.
    for (const widget& each : headless::subtree(desktop()))
        EXPECT_EQ(at(headless::path_of(each)), each) << headless::path_of(each);
}

// Commands are answered in the order in which they were sent, even when a later reply is ready
// sooner. A scripted reply is used first, and the responder answers when none is left.
TEST_F(player_test, the_server_answers_in_order_as_scripted)
{
    for (const auto* name : {"pay", "second"})
        city_scriptable_commands().add_server_command(name, "gold=N");
    // The standing answer for pay gives back the gold that the command names. It lets the result
    // show who replied: a scripted reply brings 7, this one the number that was sent.
    m_driver->server().add_responder("pay", [](const wire_command& command) {
        state_node response;
        response.child("country").set_attribute("gold", command.params.text("gold"));
        return response;
    });
    std::vector<std::string> heard;
    // The callbacks run long after this call has returned, so they hold the name by value; heard
    // is a local of the test and outlives them. The gold is read inside the callback, which shows
    // that the response has been applied to the game by then.
    const auto send = [&](std::string name, amount gold) {
        schedule(
            vorn_command::native(name, {{"gold", gold}}),
            [&heard, name] { heard.push_back(fmt::format("{} {}", name, game().gold)); },
            [&heard, name] { heard.push_back(name + " failed"); });
    };

    // The replies are scripted in another order than the commands are sent. Each waits for the
    // command of its name, not for the next one to come.
    play(R"(
        server refuse second
        server answer pay {"country": {"gold": 7}} after 1h
    )");
    // The first pay takes the scripted reply with its delay of an hour, second is refused, and the
    // last pay finds nothing scripted and goes to the responder.
    send("pay", 1);
    send("second", 2);
    send("pay", 3);
    play("wait 59m");
    // After 59 minutes there is still nothing, although two of the three replies have no delay:
    // they wait behind the first.
    EXPECT_THAT(heard, ElementsAre());
    play("wait 1m");
    // The last minute completes the hour and brings all three at once. The first gives 7 and not
    // the 1 that was sent, as the scripted reply came before the responder; the last gives its own
    // 3.
    EXPECT_THAT(heard, ElementsAre("pay 7", "second failed", "pay 3"));
}

// Unlike commands to the game's server, requests do not wait for each other, and one for which
// nothing is scripted fails.
TEST_F(player_test, requests_get_their_scripted_bodies_or_fail)
{
    std::vector<std::string> heard;
    // Both outcomes are written to one list, so that it shows the order of arrival as well as the
    // content.
    const auto fetch = [&](std::initializer_list<const char*> urls) {
        for (const char* url : urls)
            m_engine.http_service().download(url,
                {.complete_callback = [&](const auto& reply) { heard.push_back(reply.data); },
                    .error_calback = [&](const auto&) { heard.push_back("failed"); }});
    };
    play(R"(
        http answer /top {"rows": []} after 1s
        http answer /news "not JSON"
    )");
    fetch({"host/top", "host/other", "host/news"});
    wait(ms_per_second);
    // The order is that of arrival: host/top was asked for first but its body takes a second. The
    // quoted text arrives as it was written, without its quotes, so a scenario can also send a
    // body that is no JSON.
    EXPECT_THAT(heard, ElementsAre("failed", "not JSON", R"({"rows": []})"));

    // An address holds the piece as whole words and numbers: page 1's reply is not page 10's.
    heard.clear();
    play(R"(http answer top?page=1 "first")");
    // Page 10 is asked for first on purpose. If `page=1` matched inside `page=10`, that request
    // would take the reply and page 1 would fail, and the list would come out the other way round.
    // Asked for second, page 10 would fail in either case, as the reply would be gone.
    fetch({"host/top?page=10", "host/top?page=1"});
    // Nothing was scripted with a delay here, so there is no time to wait for.
    settle();
    EXPECT_THAT(heard, ElementsAre("failed", "first"));
}

} // namespace
} // namespace city
