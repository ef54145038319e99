#include "boosters/boosters_utils.h"
#include "boosters/seasonal_location.h"
#include "engine/boosters/boosted_factory.h"
#include "engine/commands/command_processor.h"
#include "engine/conveyor/contract_queue.h"
#include "engine/model/field.h"
#include "engine/model/game_state.h"
#include "engine/quests/tutorial.h"
#include "harness/game_test.h"

namespace city::boosters {
namespace {

class boosters_test : public game_test {
protected:
    void parse(std::string_view text, bool response = false)
    {
        state_node state("state");
        state.child("country").child("boosters").set_text(std::string(text));
        m_manager.parse_game_state(state, response);
    }

    void run_workroom_for(millis time)
    {
        play(fmt::format("set object 5000 state=working contract_output=5012 process_end={}", time));
    }

    void activate(std::string_view item, std::string_view factories = "5000")
    {
        play(fmt::format("give {0} 1\nschedule booster_activate klass={0} apply_to={1}", item, factories));
    }

    /// A line put under a booster five seconds before its end, behind a contract that the server refuses 8 s later.
    void put_in_the_boosters_last_seconds_behind_a_refusal()
    {
        play(R"(type quick_fin {"inherits": "cut_glider_fin", "type_id": 5901, "stage_length": 840000}
            type fin_line {"inherits": "armour_line", "type_id": 5900, "use_booster_type": "workroom", "contracts": ["quick_fin"]}
            place fin_line id=5900
            set coins 5000
            give craft_timber 10)");
        activate("copper_watch", "");
        play(R"(jump 595s
            server refuse craft_put_contract after 8s
            schedule craft_put_contract item_id=2011 slot=0 worker=0 klass=craft_contract_planks
            schedule put item_id=5900 klass=quick_fin boost=workroom
            expect sent put)");
    }

    boosters_manager& m_manager = *boosters_utils::get_boosters_manager();
};

TEST_F(boosters_test, a_response_adds_only_new_types_and_a_full_state_replaces_all)
{
    parse(R"({"active_boosters": {"a": {"end_date": 1.5, "modify_time_ratio": 2.5}, "over": {"end_date": 0}}})");
    parse(R"({"active_boosters": {"a": {"end_date": 99}, "b": {"end_date": 7}}})", true);
    parse("", true);
    EXPECT_EQ(m_manager.get_boosters_json(),
        R"({"active_boosters":{"a":{"end_date":1.5,"modify_time_ratio":2.5},"b":{"end_date":7}}})");

    for (const auto text : {"", "{broken", "[]", R"({"active_boosters": [1]})", R"({"active_boosters": {"a": 5}})",
             R"({"active_boosters": {"a": {"end_date": -1e300}}})"}) {
        parse(R"({"active_boosters": {"huge": {"end_date": 1e300}}})");
        EXPECT_GT(m_manager.get_boosters_end_time("huge"), 0);
        parse(text);
        EXPECT_EQ(m_manager.get_boosters_json(), "") << text;
    }
}

TEST_F(boosters_test, those_that_end_together_expire_together_and_ageing_drops_none)
{
    parse(R"({"active_boosters": {"a": {"end_date": 0.5}, "b": {"end_date": 1}, "c": {"end_date": 1.502}}})");
    m_manager.process_end_update(1500);
    EXPECT_EQ(m_manager.get_boosters_process_end("a"), 1);

    settle();
    EXPECT_EQ(m_manager.get_boosters_json(), R"({"active_boosters":{"c":{"end_date":0.002}}})");
}

/// The expiry drops those that have run out by the moment it plays as of: in its turn all of them, each with a command
/// of its own, and as of an earlier end, as behind a refusal, only those ended by then, the nearest at least.
TEST_F(boosters_test, the_expiry_drops_those_that_have_run_out_by_its_moment)
{
    struct row {
        millis before_the_update;
        std::string_view left;
    };
    for (const row& each : {row{0, R"({"active_boosters":{"c":{"end_date":0.3}}})"},
             row{1000, R"({"active_boosters":{"b":{"end_date":0.001},"c":{"end_date":0.3}}})"},
             row{5000, R"({"active_boosters":{"b":{"end_date":0.001},"c":{"end_date":0.3}}})"},
             row{500, R"({"active_boosters":{"b":{"end_date":0.001},"c":{"end_date":0.3}}})"},
             row{200, R"({"active_boosters":{"c":{"end_date":0.3}}})"}}) {
        SCOPED_TRACE(each.before_the_update);
        parse(R"({"active_boosters": {"a": {"end_date": 0.5}, "b": {"end_date": 1.2}, "c": {"end_date": 1.8}}})");
        m_manager.process_end_update(1500);
        m_manager.run_tick_command(game().get_update_timestamp() - each.before_the_update);
        EXPECT_EQ(m_manager.get_boosters_json(), each.left);
        settle();
    }
}

TEST_F(boosters_test, a_factory_is_retimed_by_what_the_booster_covers)
{
    const struct {
        const char* item;
        millis length;
        millis process_end;
    } cases[] = {
        {"copper_watch", 3'600'000, 3'000'000}, {"golden_watch", 3'600'000, 900'000}, {"silver_watch", 10'000, 4'000}};
    for (const auto& [item, length, process_end] : cases) {
        play("jump 1h");
        run_workroom_for(length);
        activate(item);
        EXPECT_EQ(find_object(5000)->process_end, process_end) << item;
    }
}

TEST_F(boosters_test, a_second_item_raises_the_rest_of_the_work_to_the_cap_and_adds_no_time)
{
    run_workroom_for(3'600'000);
    activate("copper_watch");
    play("jump 5m");
    EXPECT_EQ(m_manager.get_object_remaning_time(*find_object(5000)), 50 * 60);
    EXPECT_TRUE(m_manager.is_activate_booster_overflow("workroom", "golden_watch"));
    EXPECT_FALSE(m_manager.is_activate_booster_overflow("workroom", "silver_watch"));

    activate("golden_watch");
    play("expect object 5000 original_process_end=3000000 booster_ratio=5 booster_duration=0 process_end=1800000");
    EXPECT_EQ(m_manager.get_boosters_end_time("workroom"), 5 * 60);
    EXPECT_FALSE(m_manager.can_activate_booster("workroom"));

    activate("copper_watch");
    EXPECT_EQ(last_refusal(), "max time ratio '5' has already reached");
}

TEST_F(boosters_test, without_a_maximum_a_running_booster_is_not_raised_as_its_window_says)
{
    play(R"(config boosters {"workroom": {"items": ["copper_watch", "silver_watch", "golden_watch"],
        "is_time_booster": true, "icon": "workroom_booster", "accessible_room": [5]}})");
    run_workroom_for(3'600'000);
    activate("copper_watch");
    EXPECT_EQ(last_refusal(), "");
    EXPECT_FALSE(m_manager.can_activate_booster("workroom"));
    play("give copper_watch 1");
    expect_refused("booster_activate klass=copper_watch apply_to=5000", "max time ratio '0' has already reached");
}

TEST_F(boosters_test, a_boost_is_cleared_only_when_its_type_has_run_out_and_only_on_its_own_factories)
{
    run_workroom_for(3'600'000);
    activate("copper_watch");
    const std::pair<std::string, std::string> cases[] = {
        {"booster_expire_fake booster_type=workroom apply_to=5000", "booster type \"workroom\" is still running"},
        {"booster_expire_fake booster_type=laboratory apply_to=5000",
            "booster type \"laboratory\" is not equal use booster type \"workroom\""},
    };
    for (const auto& [command, refusal] : cases)
        expect_refused(command, refusal);
    // The manager's own round, when the booster has run out.
    EXPECT_TRUE(get_boost(*find_object(5000)).is_applied());
    play("jump 1h\nwait 1s");
    EXPECT_FALSE(get_boost(*find_object(5000)).is_applied());
}

TEST_F(boosters_test, a_booster_that_the_server_refused_to_start_or_raise_runs_as_the_server_has_it)
{
    // A server's answer never replaces a booster held here, so its refusal takes back what the command started.
    run_workroom_for(3'600'000);
    play(R"(server refuse booster_activate {"country": {"barn": {"copper_watch": 1}}})");
    activate("copper_watch");
    play("expect sent booster_activate\nwait 1s\nexpect barn copper_watch 1");
    EXPECT_EQ(m_manager.get_boosters_json(), "");
    EXPECT_FALSE(get_boost(*find_object(5000)).is_applied());

    activate("copper_watch");
    settle();
    const std::string running = m_manager.get_boosters_json();
    play(R"(server refuse booster_activate {"country": {"barn": {"silver_watch": 1}}})");
    activate("silver_watch");
    play("expect sent booster_activate klass=silver_watch");
    settle();
    play("expect barn silver_watch 1");
    EXPECT_EQ(m_manager.get_boosters_json(), running);
}

TEST_F(boosters_test, no_item_is_spent_on_lowering_a_booster_that_the_server_set_above_the_cap)
{
    parse(R"({"active_boosters": {"workroom": {"end_date": 60, "modify_time_ratio": 8}}})");
    activate("copper_watch", "");
    EXPECT_EQ(last_refusal(), "max time ratio '5' has already reached");
}

TEST_F(boosters_test, the_next_contract_does_not_inherit_a_forced_ones_boost)
{
    run_workroom_for(600'000);
    activate("copper_watch");
    play("action 5000 action_force_contract");
    EXPECT_EQ(m_manager.get_object_remaning_time(*find_object(5000)), 0);

    play("action 5000 action_pick\nschedule put item_id=5000 klass=cut_glider_fin\njump 1m");
    EXPECT_EQ(m_manager.get_object_remaning_time(*find_object(5000)), 59 * 60);
}

TEST_F(boosters_test, a_line_with_a_product_waiting_is_boosted_only_while_it_works_on_the_next)
{
    play(R"(type fin_line {"inherits": "armour_line", "type_id": 5900, "use_booster_type": "workroom"}
        place fin_line id=5900 state=abandoned {"contract_queue": {"contract": [{"id": 5012, "state": 2}]}}
        place fin_line id=5901 state=abandoned process_end=60000 {"contract_queue": {"contract": [
            {"id": 5012, "state": 2}, {"id": 5012, "state": 1}]}})");
    EXPECT_EQ(boosters_utils::get_factories_to_boost("workroom"), "5901");

    activate("copper_watch", "5901");
    play("reload\nexpect object 5901 process_end=30000");
    const contract_list contracts = get_contract_queue(*find_object(5901));
    EXPECT_EQ(std::ranges::count(contracts, "workroom", &queued_contract::added_param), 2);
}

TEST_F(boosters_test, a_lines_contracts_start_boosted_for_as_long_as_the_booster_runs)
{
    play(R"(type quick_fin {"inherits": "cut_glider_fin", "type_id": 5901, "stage_length": 840000}
        type fin_line {"inherits": "armour_line", "type_id": 5900, "use_booster_type": "workroom", "contracts": ["quick_fin"]}
        place fin_line id=5900)");
    activate("copper_watch", "");
    for (int contract = 0; contract < 3; ++contract)
        play("schedule put item_id=5900 klass=quick_fin boost=workroom");

    // Ten minutes at x2 cover the first contract's fourteen, and six of the second's.
    play(R"(expect object 5900 process_end=420000 original_process_end=840000 booster_ratio=2
        jump 7m
        expect object 5900 process_end=660000 booster_ratio=2
        jump 11m
        expect object 5900 process_end>839000 !booster_ratio)");
}

/// The put names the booster that runs for the line, as its senders take it, or none, as the military window sends it.
TEST_F(boosters_test, a_put_names_only_the_booster_that_runs_for_its_line)
{
    play(R"(type quick_fin {"inherits": "cut_glider_fin", "type_id": 5901, "stage_length": 840000}
        type fin_line {"inherits": "armour_line", "type_id": 5900, "use_booster_type": "workroom", "contracts": ["quick_fin"]}
        place fin_line id=5900
        set coins 5000)");
    expect_refused("put item_id=5900 klass=quick_fin boost=workroom", "line 5900 runs no booster workroom");
    activate("copper_watch", "");
    expect_refused("put item_id=5900 klass=quick_fin boost=stray", "line 5900 runs no booster stray");
    for (const std::string_view boost : {"workroom", ""}) {
        mark();
        play(fmt::format("schedule put item_id=5900 klass=quick_fin boost={}\nexpect sent put", boost));
    }
}

TEST_F(boosters_test, a_put_in_a_boosters_last_seconds_holds_as_it_runs_again_after_a_refusal_once_the_booster_ended)
{
    // Five seconds at x2 cover ten of the contract's fourteen minutes; the refusal comes three seconds after the end.
    put_in_the_boosters_last_seconds_behind_a_refusal();
    play(R"(wait 8s
        expect trace server refused craft_put_contract
        expect not trace refused put
        expect object 5900 process_end=827000 !booster_ratio)");
}

/// The same, where the refusal lands in the turn that first finds the booster ended: its expiry has not run yet, and the
/// put runs again under the booster for the five seconds that it had left, not for the ten until the landing.
TEST_F(boosters_test, a_put_behind_a_refusal_that_lands_past_the_boosters_end_runs_again_under_the_time_it_had)
{
    put_in_the_boosters_last_seconds_behind_a_refusal();
    play(R"(expect object 5900 process_end=835000
        jump 10s
        expect trace server refused craft_put_contract
        expect not trace refused put
        expect object 5900 process_end=825000 !booster_ratio
        expect state country/boosters text="")");
}

/// Two boosters that run out three seconds apart, both found ended in one turn behind a command that the server
/// refuses: each ended in that turn, and the refusal ends neither of them again, the later one as of its own end
/// included. The line put under the later one keeps the time that its booster gave it, and neither is saved.
TEST_F(boosters_test, boosters_that_run_out_in_one_turn_behind_a_refusal_end_once_each)
{
    play(R"(state {"country": {"boosters": {"$text": {"active_boosters": {
            "laboratory": {"end_date": 10, "modify_time_ratio": 2}, "workroom": {"end_date": 13, "modify_time_ratio": 2}}}}}}
        give craft_timber 10
        server refuse craft_put_contract after 20s
        schedule craft_put_contract item_id=2011 slot=0 worker=0 klass=craft_contract_planks
        action fin_workroom action_put
        expect sent put klass=cut_glider_fin boost=workroom
        expect object fin_workroom process_end=3587000 original_process_end=3600000 booster_ratio=2
        jump 15s
        expect state country/boosters text="")");
    mark();
    play(R"(wait 5s
        expect trace server refused craft_put_contract
        expect not trace refused put
        expect object fin_workroom process_end=3567000 !original_process_end !booster_ratio
        expect state country/boosters text="")");
    EXPECT_FALSE(logged("[ boosters_manager:run_tick_command ]")) << "both have ended in their turn already";
}

/// A booster whose end passes between two updates shows and saves its last millisecond until its expiry runs, as a
/// saved state keeps it due, and tells its handler how long ago it ended.
TEST_F(boosters_test, one_that_runs_out_between_updates_keeps_how_long_ago_it_ended)
{
    parse(R"({"active_boosters": {"a": {"end_date": 0.5}, "b": {"end_date": 1.2}, "c": {"end_date": 1.5}}})");
    m_manager.process_end_update(1500);
    EXPECT_EQ(m_manager.get_nearest_process_end(), -1000);
    struct row {
        std::string_view type;
        millis shown;
        millis left;
    };
    for (const row& each : {row{"a", 1, -1000}, row{"b", 1, -300}, row{"c", 1, 0}, row{"none", 0, 0}}) {
        SCOPED_TRACE(each.type);
        EXPECT_EQ(m_manager.get_boosters_process_end(each.type), each.shown);
        EXPECT_EQ(m_manager.get_boosters_time_left(each.type), each.left);
    }
    EXPECT_EQ(m_manager.get_boosters_json(),
        R"({"active_boosters":{"a":{"end_date":0.001},"b":{"end_date":0.001},"c":{"end_date":0.001}}})");
}

TEST_F(boosters_test, a_refused_command_changes_nothing)
{
    run_workroom_for(3'600'000);
    play(
        R"(type slow_watch {"type_id": 5900, "booster_type": "workroom", "booster_active_time": 9000, "booster_modify_time_ratio": 1}
        type stray_watch {"type_id": 5901, "booster_type": "stray"}
        type idle_watch {"type_id": 5902, "booster_type": "workroom", "booster_active_time": 9000}
        place fin_workroom id=5900
        place fin_workroom id=5901 state=working
        give copper_watch 1
        give slow_watch 1
        give idle_watch 1
        set coins 1499)");
    const state_node before = m_engine.game_state().save();

    const std::pair<const char*, const char*> cases[] = {
        {"booster_activate apply_to= klass=sundial", R"(booster info is nil for "sundial")"},
        {"booster_activate apply_to= klass=stray_watch", R"(can't get booster config by type "stray")"},
        {"booster_activate apply_to= klass=silver_watch", R"(not enough boosters of type "silver_watch")"},
        {"booster_activate apply_to= klass=idle_watch", R"(can't activate booster "idle_watch")"},
        {"booster_activate klass=copper_watch apply_to=5000,x", "object not found on field with id x"},
        {"booster_activate klass=copper_watch apply_to=5000.5", "object not found on field with id 5000.5"},
        {"booster_activate klass=copper_watch apply_to=5000,5000", "object listed twice with id 5000"},
        {"booster_level_activate apply_to= klass=night_shift booster_level=0.5",
            "booster_level=0.5 is not a whole number from 0 (N)"},
        {"booster_activate klass=copper_watch apply_to=5000,5001", R"(is not equal use booster type "laboratory")"},
        {"booster_activate klass=copper_watch apply_to=5000,5900", "not working factory with id 5900"},
        {"booster_activate klass=copper_watch apply_to=5901", "can't calc original length for factory with id 5901"},
        {"booster_activate klass=slow_watch apply_to=5000", R"(can't get correct time scale by type "workroom": 1)"},
        {"booster_level_activate apply_to= klass=night_shift booster_level=-1",
            "booster_level=-1 is not a whole number from 0 (N)"},
        {"booster_level_activate apply_to= klass=night_shift booster_level=4", "or input level incorrect"},
        {"booster_level_activate apply_to= klass=night_shift booster_level=1",
            R"("0" with required: {min: 2, max: 2})"},
        {"booster_level_activate apply_to= klass=night_shift booster_level=0", "gold - 100 of 0; coins - 1499 of 1500"},
        {"booster_level_activate klass=night_shift booster_level=3 apply_to=5001", "not working factory"},
    };
    for (const auto& [command, message] : cases) {
        play(fmt::format("mark\nschedule {}", command));
        EXPECT_TRUE(contains_text(last_refusal(), message)) << command << ": " << last_refusal();
        EXPECT_TRUE(m_engine.game_state().save() == before) << command;
    }
}

/// The levels window sells the plain level after the one reached, or the force level below the maximum; a level
/// whose bounds would take the acceleration is not sold out of that order.
TEST_F(boosters_test, a_level_is_bought_only_as_the_levels_window_sells_it)
{
    play(
        R"(type loose_shift {"type_id": 5903, "is_booster": true, "booster_type": "laboratory", "booster_active_time": 7200000,
          "booster_levels": [{"min_required": 0, "max_required": 6, "booster_time_ratio": 2, "coins_price": 10},
            {"min_required": 0, "max_required": 6, "booster_time_ratio": 4, "coins_price": 10},
            {"min_required": 0, "max_required": 6, "booster_time_ratio": 6, "coins_price": 10, "is_force": true}]}
        set coins 100)");
    expect_refused("booster_level_activate apply_to= klass=loose_shift booster_level=1",
        R"(booster level "1" is not on sale at acceleration "0")");
    mark();
    play(
        "schedule booster_level_activate apply_to= klass=loose_shift booster_level=0\nexpect sent booster_level_activate");
    expect_refused("booster_level_activate apply_to= klass=loose_shift booster_level=0",
        R"(booster level "0" is not on sale at acceleration "2")");
    for (const std::string_view level : {"1", "2"}) {
        mark();
        play(fmt::format(
            "schedule booster_level_activate apply_to= klass=loose_shift booster_level={}\nexpect sent", level));
    }
    expect_refused("booster_level_activate apply_to= klass=loose_shift booster_level=2",
        R"(booster level "2" is not on sale at acceleration "6")");
}

/// The window gives a row's button back only with the answer to its activation, so that a second tap uses no second
/// item; the command holds back as long.
TEST_F(boosters_test, an_item_is_not_activated_again_while_its_last_activation_awaits_the_answer)
{
    play(R"(set room 5
        give copper_watch 2
        give silver_watch 1
        open show_boosters_dialog type=workroom
        server delay 2s
        tap booster_cell_0/apply_button
        expect sent booster_activate klass=copper_watch)");
    expect_refused(
        "booster_activate klass=copper_watch apply_to=", "an activation of copper_watch awaits the server's answer");
    // Opened again before the answer, the window still holds that item's button back, and only that one.
    play(R"(back
        open show_boosters_dialog type=workroom
        expect widget booster_cell_0/apply_button active=false
        expect widget booster_cell_1/apply_button active=true
        wait 2s
        expect widget booster_cell_0/apply_button active=true
        mark
        schedule booster_activate klass=copper_watch apply_to=
        expect sent booster_activate klass=copper_watch)");
}

TEST_F(boosters_test, a_type_without_cap_or_acceleration_only_runs_for_its_time)
{
    play(R"(config boosters {"workroom": {}})");
    EXPECT_FALSE(m_manager.is_activate_booster_overflow("workroom", "copper_watch"));
    activate("copper_watch", "");
    EXPECT_EQ(m_manager.get_boosters_json(), R"({"active_boosters":{"workroom":{"end_date":600}}})");
}

TEST_F(boosters_test, a_booster_ends_with_its_event)
{
    play(R"(quests {"quests": {"5900": {"lifetime": 1800, "goals": [{"object_klass": "a", "object_action": "b"}]}},
                    "events": {"science_fair": {"quest_event_base": 5900}}}
        start-quest 5900
        schedule booster_level_activate apply_to= klass=night_shift booster_level=0)");
    EXPECT_EQ(m_manager.get_boosters_end_time("laboratory"), 1800);

    play(R"(jump 31m
        schedule booster_level_activate apply_to= klass=night_shift booster_level=0
        expect refused booster_level_activate
        expect log "skip booster activating")");
}

TEST_F(boosters_test, pictures_follow_the_acceleration)
{
    for (const auto& [acceleration, image] :
        {std::pair(0.0, "shop_copper_watch"), {3.5, "shop_silver_watch"}, {9.0, "shop_golden_watch"}})
        EXPECT_EQ(m_manager.get_booster_icon_by_acceleration_for_type("workroom", acceleration), image);
    EXPECT_EQ(m_manager.get_booster_icon_by_acceleration_for_typename("night_shift", 2.5), "night_shift_2");
    EXPECT_EQ(m_manager.get_booster_icon_by_acceleration_for_typename("night_shift", 3), "night_shift_1");
    EXPECT_EQ(m_manager.get_booster_icon_by_acceleration_for_typename("copper_watch", 2), "");
    EXPECT_EQ(m_manager.get_booster_max_time_ratio_by_typename("night_shift"), 6);
}

TEST_F(boosters_test, one_tutorial_step_leads_to_the_first_workroom)
{
    struct frost_fair final : seasonal_location {
        std::string get_first_factory_quest_tag() const override { return tag; }
        std::string tag = "fin_workroom";
    } location;
    stand_in_plug<seasonal_location>(&location);

    play(R"(quests {"tutorial": {"59201": {"script": "boosters_tutorial_custom_script", "next": 59202},
                                 "59202": {"script": "boosters_tutorial_custom_script"}}}
        open show_quest_list
        start-tutorial 59201
        tutorial-event tutorial:next
        expect window quest_list_dlg
        expect not focus
        tutorial-event tutorial:next
        expect not window
        expect focus fin_workroom)");

    // The windows close even when the workroom is not on the field.
    location.tag = "lost_workroom";
    play(R"(mark
        open show_quest_list
        start-tutorial 59202
        tutorial-event tutorial:next
        expect not window
        expect not focus)");
    m_engine.plug_in<seasonal_location>(nullptr);
}

/// A step ends on a pick that a command counted, and the boosters window, opened while the command is unanswered,
/// offers its tutorial with the storage button in view. Refused, the command never counted: the first step runs still,
/// the window's start cannot begin behind it, and the button stays as that step has it.
TEST_F(boosters_test, a_tutorial_offered_behind_a_refused_command_brings_the_storage_button_only_with_its_start)
{
    framework().cmd_processor().add_native_command("pick", "", [](auto&, auto&, auto&) {
        tutorial().fire_event("stall:pick");
        return cmd_local_processed;
    });
    play(R"(quests {"tutorial": {"59100": {"event": "stall:pick"},
                                 "59200": {"script": "boosters_tutorial_custom_script",
                                           "event": "golden_watch:booster_activate", "after": [59100]}}}
        give golden_watch 1
        start-tutorial 59100
        server refuse pick after 1s
        schedule pick
        expect sent pick
        expect trace tutorial_end
        open show_boosters_dialog type=workroom
        expect trace tutorial_step 59200)");
    ASSERT_TRUE(tutorial().is_active_quest(59200));
    EXPECT_TRUE(tutorial().is_show_barn());

    play("wait 1s\nexpect trace server refused pick");
    settle();
    EXPECT_TRUE(tutorial().is_active_quest(59100));
    EXPECT_FALSE(tutorial().is_show_barn()) << "no step that shows the storage button runs";
}

/// The window offers its tutorial where the rules would take the activation that the tutorial points at. A gift of
/// that watch is unanswered as the window opens; refused, the gift never came: without a watch of his own the player
/// has none to activate, so the tutorial's start, played again, does not begin and the window lets the back button go;
/// with one, the start stands.
TEST_F(boosters_test, a_tutorial_offered_on_a_refused_gift_begins_behind_the_refusal_only_with_a_watch_left)
{
    framework().cmd_processor().add_native_command("take_gift", "", [](auto&, local_state& state, auto&) {
        state.add_to_barn("golden_watch", 1);
        return cmd_local_processed;
    });
    play(R"(quests {"tutorial": {"59200": {"script": "boosters_tutorial_custom_script",
                                           "event": "golden_watch:booster_activate"}}}
        open show_boosters_dialog type=workroom
        expect not trace tutorial_step 59200
        expect not log warning "can't start quest"
        back
        expect not window)");
    for (const amount held : {0, 1}) {
        if (held > 0)
            play(fmt::format("give golden_watch {}", held));
        play(fmt::format(R"(server refuse take_gift after 1s
            schedule take_gift
            expect sent take_gift
            open show_boosters_dialog type=workroom
            expect trace tutorial_step 59200
            expect widget booster_cell_2/tutorial_apply_button active=true
            wait 1s
            expect trace server refused take_gift
            expect barn golden_watch {}
            expect widget booster_cell_2/{} active={})",
            held, held > 0 ? "tutorial_apply_button" : "apply_button", held > 0));
        settle();
        EXPECT_EQ(tutorial().is_active_quest(59200), held > 0) << held;
        EXPECT_EQ(tutorial().is_show_barn(), held > 0) << held;
        EXPECT_EQ(tutorial().get_quest_by(59200)->started, held > 0) << held;
        play(held > 0 ? "back\nexpect window ui_boosters_dlg" : "back\nexpect not window");
    }
}

} // namespace
} // namespace city::boosters
