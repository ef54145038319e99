/*
 * Checks the queue of contracts in a factory of the lantern fair: which picks are refused, what a
 * pick takes away, and how the factory page and the product window follow. The fixture loads the
 * fair's scenario, then each test that needs a queue places factory 7501 with one written out in
 * JSON. Picks go through schedule steps, after which queue() reads the model back as letters.
 */
#include "engine/conveyor/contract_queue.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/ui/dialog.h"
#include "harness/game_test.h"
#include "ui_common/boxes/factory_upgrade_info_params.h"

namespace city::competitions {
namespace {

class contest_factory_test : public game_test {
protected:
    contest_factory_test() { play("include ../../scenarios/competitions/lantern_fair.steps"); }

    /// A letter for each contract: (n)ew, (w)ork, (r)eady.
    static std::string queue()
    {
        // The state's number indexes "nwr", so 0, 1 and 2 become n, w and r, the same numbers as
        // in the JSON of the place steps. Factory 7501 has to be placed before, as the found
        // object is dereferenced.
        std::string letters;
        for (const queued_contract& each : get_contract_queue(*find_object(7501)))
            letters += "nwr"[static_cast<int>(each.state)];
        return letters;
    }
};

TEST_F(contest_factory_test, a_pick_is_refused_with_nothing_changed_unless_it_names_a_ready_contract)
{
    // The queue reads "rwn": index 0 could be picked, 1 is in work and 2 is new.
    play(R"(place lantern_workshop_1 id=7501 state=working process_end=60000 {"contract_queue": {"contract": [
        {"id": 7711, "state": 2}, {"id": 7711, "state": 1}, {"id": 7711, "state": 0}]}})");
    // The rules log why they refuse; an index that is no whole number from 0 or past the queue is refused before them,
    // in the refusal.
    for (const auto& [index, log] : {
             std::pair("3", "index=3 is not a contract in the queue of the line that item_id names (queued_contract)"),
             {"-1", "index=-1 is not a whole number from 0 (N)"},
             {"one", "index=one is not a whole number from 0 (N)"},
             {"1", "wrong contract state index1, state work"},
             {"2", "wrong contract state index2, state new"},
         }) {
        play(fmt::format("schedule pick item_id=7501 klass=paper_lantern_contract index={}", index));
        // The text may stand in either place, depending on which check refuses the pick.
        EXPECT_TRUE(logged(log) || last_refusal() == log) << index;
        EXPECT_EQ(queue(), "rwn") << index;
    }
    EXPECT_EQ(game().get_barn_items_count_by_type_name("paper_lantern"), 0);
}

TEST_F(contest_factory_test, a_pick_from_the_middle_takes_only_that_contract_and_fires_a_shared_tag_twice)
{
    play(R"(type paper_lantern {"type_id": 7721, "is_material": true, "description": "Paper lantern",
        "quest_tags": ["lantern", "lantern_contract"]})");
    // Three different ids, all ready, so that what remains tells which contract was taken.
    play(R"(place lantern_workshop_1 id=7501 {"contract_queue": {"contract": [
        {"id": 7712, "state": 2}, {"id": 7711, "state": 2}, {"id": 7714, "state": 2}]}})");
    mark();
    play("schedule pick item_id=7501 klass=paper_lantern_contract index=1");
    EXPECT_EQ(queue(), "rr");
    // Contract 7714 has moved up from index 2 into the gap left by 7711.
    EXPECT_EQ(get_contract_queue(*find_object(7501))[1].id, 7714);
    EXPECT_EQ(game().get_barn_items_count_by_type_name("paper_lantern"), 1);
    EXPECT_EQ(traced("quest_event lantern_contract:pick").size(), 2);
}

TEST_F(contest_factory_test, a_close_refused_for_the_tutorial_leaves_the_page_working)
{
    play(R"(place lantern_workshop_1 id=7501 state=working process_end=3000 {"contract_queue": {"contract": [
        {"id": 7711, "state": 1}]}})");
    play("action 7501 action_show_metro_style build");
    play(R"(quests {"tutorial": {"7490": {"event": "lantern_workshop:wait"}}})");
    // The running tutorial holds the window: the tap on its close button must leave it open.
    play("start-tutorial 7490\ntap dialog.close_button\nexpect window metro_style_dlg");
    // The wait goes past the process_end of 3000, so the button appears only if the page still
    // follows its queue after the refused close.
    play("wait 3500ms\nexpect visible active_contracts_spinboard/0/to_base_button");
    play("expect widget contracts_spinboard cell_count=0");
}

TEST_F(contest_factory_test, the_product_window_shows_what_each_contract_makes)
{
    show_dialog("competition_factory_info_dlg", factory_upgrade_info_params{find_info("lantern_workshop_2")});
    play("expect widget description \"caption=Lantern workshop\"\nexpect widget spinboard cell_count=4");
    play("expect widget spinboard/2/cell_texture texture_name=material_brass_lantern");

    // Without an object info the window has nothing to list, and says so in the log.
    show_dialog("competition_factory_info_dlg", factory_upgrade_info_params{});
    EXPECT_TRUE(logged("ERROR! m_object_info is nill"));
}

} // namespace
} // namespace city::competitions
