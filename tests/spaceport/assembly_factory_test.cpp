/*
 * Drives a rocket assembly hall through scripts played into a test game and checks what the part
 * search, the locked dialog and the countdown page do. A test sets up types, stock or a
 * competition, places a hall, changes its state or waits, and then reads back a return value, a
 * window or the trace. The tutorial and the barn's stock belong to the game and last from one
 * script to the next, so they are set again where a check relies on them.
 */
#include "engine/model/field.h"
#include "engine/model/object_factory.h"
#include "engine/research/research_competition_service.h"
#include "harness/game_test.h"
#include "spaceport/assembly_factory.h"

namespace city::spaceport {
namespace {

// cone_only uses a single part, so it cannot fill a hall of two slots. Quest 97501 is empty and
// only gives the tests a tutorial to start.
constexpr std::string_view test_types = R"(
type cone {"type_id": 9750, "quest_tags": ["nose_cone_part"]}
type stage {"type_id": 9751, "quest_tags": ["booster_stage_part"]}
type shield {"type_id": 9752, "quest_tags": ["heat_shield_part"]}
type cone_stage {"type_id": 9760, "consume_items": ["cone", "stage"]}
type shield_stage {"type_id": 9761, "consume_items": ["shield", "stage"]}
type cone_only {"type_id": 9762, "consume_items": ["cone"]}
type tutorial_shield_stage {"type_id": 9763, "tutorial": true, "consume_items": ["shield", "stage"]}
quests {"tutorial": {"97501": {}}}
)";

/// A competition that runs for one mechanics.
class running_competition final : public research_competition_service {
public:
    bool is_mechanics_competition_active(std::string_view mechanics) const override { return mechanics == running; }

    std::string running;
};

class assembly_factory_test : public game_test {
protected:
    assembly_factory_test() : game_test(test_types) {}
    // This body runs before m_competition is destroyed and before the base class takes the game
    // down, so the engine is not left with a pointer to a dead member.
    ~assembly_factory_test() override { m_engine.plug_in<research_competition_service>(nullptr); }

    running_competition m_competition;
};

TEST_F(assembly_factory_test, the_bubble_shows_the_first_contract_whose_stored_parts_fill_every_slot)
{
    // The hall of "rocket_assembly_hall" has two slots.
    struct row {
        std::string_view contracts;
        std::string_view stored;
        bool tutorial;
        std::string_view target;
        // Counts the parts of every contract walked, not the target's alone: with shield and stage
        // stored, cone_stage gives the stage and shield_stage gives both, so 1 + 2 = 3.
        std::size_t listed;
    } rows[] = {
        {R"("cone_stage", "shield_stage")", "cone stage", false, "cone_stage", 2},
        // The first contract lacks a part; the parts of every contract walked are gathered.
        {R"("cone_stage", "shield_stage")", "shield stage", false, "shield_stage", 3},
        {R"("cone_only", "cone_stage")", "cone stage", false, "cone_stage", 3},
        {R"("cone_stage")", "cone", false, "", 1},
        {R"("missing_contract", "cone_stage")", "cone stage", false, "cone_stage", 2},
        // Each tutorial mode counts only its own contracts.
        {R"("tutorial_shield_stage", "cone_stage")", "cone shield stage", false, "cone_stage", 2},
        {R"("cone_stage", "tutorial_shield_stage")", "cone shield stage", true, "tutorial_shield_stage", 2},
    };
    object_id id = 9770;
    for (const row& row : rows) {
        SCOPED_TRACE(row.contracts);
        if (row.tutorial)
            play("start-tutorial 97501");
        play(fmt::format(R"(type test_hall {{"type_id": 9790, "kind": "city_assembly_factory_base", )"
                         R"("config_name": "spaceport_config", "train_animation_route": ["rocket_assembly_hall"], )"
                         R"("contracts": [{}]}})",
            row.contracts));
        // Each item is set to 0 or 1, so no stock is left over from the row before. The stored
        // list is searched as plain text, which works as long as no item's name is part of
        // another's.
        for (const char* item : {"cone", "stage", "shield"})
            play(fmt::format(
                "set barn {} {}", item, std::string_view(row.stored).find(item) == std::string_view::npos ? 0 : 1));
        play(fmt::format("place test_hall id={}", ++id));
        const bubble_parts found = find_parts_for_factory(spaceport_chain(), *find_object(id));
        EXPECT_EQ(found.target ? found.target->type_name : "", row.target);
        EXPECT_EQ(found.parts.size(), row.listed);
        if (row.tutorial)
            play("tutorial-event tutorial:next");
    }
}

TEST_F(assembly_factory_test, the_locked_dialog_opens_the_launch_window_while_the_pads_competition_runs)
{
    stand_in_plug<research_competition_service>(&m_competition);
    play("place rocket_assembly_hall id=9780 state=working contract_output=4712 process_end=60000");
    const auto open_locked_dialog = [this] {
        play(R"(tap-object 1
tap-object 9780
set object 9780 state=abandoned
tap pick_button
expect window space_rocket_assembly_factory_locked_dlg)");
        // Set once the locked window is open, so that the expectations that follow look only at
        // what the action button causes.
        mark();
        play("tap action_button");
    };

    // Another chain's competition leaves the dialog to its own road.
    m_competition.running = "research_base";
    open_locked_dialog();
    play(R"(expect not window
expect focus space_launch_pad 7703
expect not trace launch window)");

    m_competition.running = "spaceport";
    // The lambda left the hall abandoned; it is put back to work so that the same steps start from
    // the same state.
    play("set object 9780 state=working");
    open_locked_dialog();
    play(R"(expect opened research_competition_launch_dlg
expect window space_rocket_assembly_factory_locked_dlg
expect not focus)");
}

TEST_F(assembly_factory_test, a_build_finished_during_the_tutorial_fires_its_tick_until_the_tutorial_takes_it)
{
    play(R"(quests {"tutorial": {"97502": {"event": "cargo_rocket_assembly_factory:tick_rocket_contract"}}}
place rocket_assembly_hall id=9781 state=working contract_output=4712 process_end=3000
start-tutorial 97501
action 9781 action_show_metro_style load
expect widget time_to_end caption=00:03)");
    play(R"(set object 9781 state=abandoned
wait 1020ms
expect widget assembly_button_label caption="Prepare for launch")");
    const auto ticks = [this] {
        return traced("tutorial_event cargo_rocket_assembly_factory:tick_rocket_contract").size();
    };
    const std::size_t fired = ticks();
    EXPECT_GE(fired, 1u);
    // The refresh starts the countdown again: its first step is due a second after it is armed.
    play("wait 1100ms");
    EXPECT_GT(ticks(), fired);
    // Once the tutorial waits for it, it takes it, and no more are fired.
    play(R"(tutorial-event tutorial:next
start-tutorial 97502
wait 1s)");
    // The second waited just before lets a step armed earlier run out, so the two seconds after
    // the mark cover only the time in which the tutorial has the tick it waited for.
    mark();
    play(R"(wait 2s
expect not tutorial_event cargo_rocket_assembly_factory:tick_rocket_contract)");
}

TEST_F(assembly_factory_test, a_boosted_build_finished_leaves_the_page_stepping_once_a_second)
{
    // At ratio 2 the page steps every half second: after 520 ms one step has run and 2480 ms are
    // left, shown as 00:02. At the normal pace the first step would come only after a second, too
    // late for this caption.
    play(R"(quests {"tutorial": {"97502": {"event": "cargo_rocket_assembly_factory:tick_rocket_contract"}}}
place rocket_assembly_hall id=9782 state=working contract_output=4712 process_end=3000 original_process_end=6000 booster_ratio=2 booster_duration=0
start-tutorial 97501
action 9782 action_show_metro_style load
wait 520ms
expect widget time_to_end caption=00:02
set object 9782 state=abandoned booster_ratio=0
wait 1020ms
expect widget assembly_button_label caption="Prepare for launch")");
    const auto ticks = [this] {
        return traced("tutorial_event cargo_rocket_assembly_factory:tick_rocket_contract").size();
    };
    // Without work the page steps at the normal pace, whatever speed its last work ran at.
    const std::size_t fired = ticks();
    play("wait 4s");
    // Steps a second apart give three or four in 4 s, depending on where the wait falls between
    // two of them; the half-second steps of the boosted work would give about eight.
    EXPECT_LE(ticks() - fired, 4u);
    EXPECT_GE(ticks() - fired, 3u);
}

} // namespace
} // namespace city::spaceport
