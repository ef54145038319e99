#include "engine/bare_game.h"
#include "engine/commands/native_commands.h"
#include "engine/commands/timed_wait.h"
#include "engine/events.h"
#include "engine/growth.h"
#include "engine/model/journal.h"
#include "engine/model/kept_record.h"
#include "engine/model/misc_functions.h"
#include "engine/model/need_materials.h"
#include "engine/scene/object_classes.h"
#include "support/containers.h"

namespace city {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// How many times a timed read runs: one read takes microseconds, below the noise of a loaded machine.
constexpr int reads_timed = 100;

/// Has a timer of its own, which it ends by itself.
struct oven : object_facet<oven> {
    void parse(game_object&, const state_node& node) override
    {
        left = node.get_integer("baking");
        heat = node.get_attribute("heat");
    }
    void store(const game_object&, state_node& node) const override
    {
        node.set_attribute("baking", left);
        if (!heat.empty())
            node.set_attribute("heat", heat);
    }
    void age(game_object&, millis delta) override { left = std::max<millis>(left - delta, 0); }
    std::optional<millis> next_change() const override { return left > 0 ? std::optional(left) : std::nullopt; }

    millis left = 0;
    std::string heat; ///< As the state gives it, as a rate is kept.
};

/// Counts how often the field ages its object.
struct ageing_count : object_facet<ageing_count> {
    void age(game_object&, millis) override { ++times; }

    int times = 0;
};

/// Notes its hooks, and leaves the timer as it finds it.
class noting_class : public scriptable_game_object {
public:
    explicit noting_class(std::vector<std::string>* steps) : m_steps(*steps) {}

    void on_create() override { note("create"); }
    void on_destroy() override { note("destroy"); }
    bool local_proc_tick(const command_params&, local_state&, delegate_obj_info&) override
    {
        note("tick");
        return true;
    }
    bool need_send_command(vorn_server_cmd_type) override { return false; }

private:
    void note(std::string_view hook) { m_steps.push_back(fmt::format("{} {}", hook, id())); }

    std::vector<std::string>& m_steps;
};

/// Works and rests in turn, each for a while that starts at the end of the one before.
class shift_class : public scriptable_game_object {
public:
    std::optional<object_next_state> get_object_next_state(vorn_object_state state) override
    {
        return state == object_state_working ? object_next_state{object_state_standby, 4000}
                                             : object_next_state{object_state_working, 4000};
    }
    bool need_send_command(vorn_server_cmd_type) override { return false; }
};

/// A shift whose tick rings a bell once the tick holds, and goes to the server where the server hears of ticks.
class bell_class : public shift_class {
public:
    explicit bell_class(std::vector<std::string>* steps) : m_steps(*steps) {}

    bool local_proc_tick(const command_params& params, local_state& state, delegate_obj_info& services) override
    {
        game().journal().on_commit([steps = &m_steps, rung = fmt::format("rang {}", id())] { steps->push_back(rung); });
        return shift_class::local_proc_tick(params, state, services);
    }
    bool need_send_command(vorn_server_cmd_type) override { return true; }

private:
    std::vector<std::string>& m_steps;
};

/// A feature's time left, counted from the last update as the boosters count theirs: past its end it counts on below
/// 0, so that what plays it again knows when it ended. Run out, it holds 0.
struct hourglass {
    millis left = 0;
    bool has_run_out = false;

    static millis counted_on(millis left, millis passed)
    {
        const millis after = left - passed;
        return left == 0 ? 0 : after == 0 ? -1 : after;
    }
    static void age(hourglass& kept, millis passed) { kept.left = counted_on(kept.left, passed); }
};

class city_field : public bare_game {
protected:
    city_field()
    {
        add_type("bakery", R"({"object_class": "noting_class", "quest_tags": ["shop"]})");
        add_type("kiosk",
            R"({"kind": "vorn_building_base", "quest_tags": ["shop"], "cost_buy_game": 60, "cost_sell_game": 20})");
        m_engine.object_classes().add_class<noting_class>("noting_class", &m_steps);
        field().add_facet<oven>([](const object_info& info) { return info.type_name == "bakery"; });
        field().add_change_listener([this](object_id id) { m_changed.push_back(id); });
        load(
            R"("user_id": "1", "coins": 100, "barn": {"fieldstone": 3}, "resources": {"stars": 1}, "field": {"object": [
            {"id": 1, "type": "bakery", "state": "working", "process_end": 5000, "baking": 2000},
            {"id": 2, "type": "kiosk", "x": 3, "state": 3, "process_end": 1000, "applied_materials": {"fieldstone": 1}},
            {"id": 3, "type": "bakery"}]})");
        m_steps.clear();
    }
    ~city_field() override
    {
        // An answer still on its way announces its objects at the teardown's turn: hear it while the list is here.
        settle();
    }

    state_node saved() { return m_engine.game_state().save(); }
    static std::vector<object_id> ids_of(const game_field::object_list& objects)
    {
        std::vector<object_id> ids;
        for (const game_object* object : objects)
            ids.push_back(object->id());
        return ids;
    }

    void change_everything(local_state& state)
    {
        state.coins = 0;
        state.remove_items_from_barn("fieldstone", 3);
        state.add_resource("stars", 4);
        game().set_unlocker("ferry", true);
        game_object& bakery = *state.get_game_object_by_id(1);
        bakery.process_end = 0;
        bakery.facet<oven>()->left = 77;
        field().set_type(bakery, *find_info("kiosk"));
        field().remove_object(3);
        field().create_object(*find_info("bakery"));
    }

    /// The server refuses the command "trial": what its listeners read as they hear the state change and the error,
    /// the game that never sent it, where what it stopped has ended in its time.
    void refuse_the_trial_seeing_it_ended(const std::function<bool()>& has_ended)
    {
        std::vector<std::string> heard;
        const lifetime listening;
        framework().notify_center().subscribe(listening, [&](const notification& event) {
            if (event.is(events::country_state_changed) || event.is(events::command_processor_command_error))
                heard.push_back(fmt::format("{} {}", event.event_id, has_ended() ? "ended" : "still running"));
        });
        answer("trial", false);
        wait(0);
        ASSERT_FALSE(heard.empty());
        for (const std::string& each : heard)
            EXPECT_TRUE(each.ends_with(" ended")) << each;
    }

    /// A command's rules that end the object's process at once, as a force does.
    static std::function<void(local_state&)> stopping(object_id id)
    {
        return [id](local_state& state) {
            game_object& object = *state.get_game_object_by_id(id);
            object.object_state = object_state_standby;
            object.process_end = 0;
        };
    }

    /// A bell that works until 1000 and then rests, played once where ticks stay here and once where the server hears
    /// of them.
    void with_a_bell_each_way(const std::function<void(bool sends_ticks)>& play)
    {
        add_type("bell", R"({"object_class": "bell_class"})");
        m_engine.object_classes().add_class<bell_class>("bell_class", &m_steps);
        for (const bool sends_ticks : {false, true}) {
            SCOPED_TRACE(sends_ticks ? "the server hears of ticks" : "ticks stay here");
            processor().sends_ticks = sends_ticks;
            load(
                R"("user_id": "1", "field": {"object": [{"id": 7, "type": "bell", "state": 3, "process_end": 1000}]})");
            m_sent.clear();
            m_lines.clear();
            take_steps();
            play(sends_ticks);
            answer_all();
            wait(0);
        }
        processor().sends_ticks = false;
    }

    /// A timed handler over records of the test's own, its times counted from now. As it goes, every command is
    /// answered and the handler goes with it, before the records that it reads.
    class handler_in_play {
    public:
        handler_in_play(city_field& test, std::string name, timed_handler handler)
            : m_test(test), m_name(std::move(name))
        {
            m_test.processor().rebase_timers();
            m_test.processor().add_lua_handler(m_name, std::move(handler));
        }
        handler_in_play(const handler_in_play&) = delete;
        handler_in_play& operator=(const handler_in_play&) = delete;
        ~handler_in_play()
        {
            m_test.answer_all();
            m_test.wait(0);
            m_test.processor().add_lua_handler(m_name, {});
        }

    private:
        city_field& m_test;
        std::string m_name;
    };

    /// An hourglass's handler: at its end it sends "hourglass_out".
    static timed_handler hourglass_handler(kept_record<hourglass>& glass)
    {
        return {
            .get_process_end = [&glass] { return glass->has_run_out ? 0 : glass->left; },
            .process_end_update = [&glass](millis delta) { hourglass::age(glass.write(), delta); },
            .run_tick_command = [](millis) { schedule(vorn_command::native("hourglass_out")); },
        };
    }

    /// A bell's handler over its wait: at its end it rings.
    static timed_handler bell_handler(kept_record<timed_wait>& wait_for_bell, std::function<void(millis)> ring)
    {
        return {
            .get_process_end = [&wait_for_bell] { return wait_for_bell->process_end(); },
            .process_end_update = [&wait_for_bell](millis delta) { wait_for_bell.write().age(delta); },
            .run_tick_command = std::move(ring),
        };
    }

    std::vector<object_id> m_changed;
};

/// As the server's stand-in reads a record to answer with: one node, saved as the whole state has it, whose cost does
/// not grow with the field unless it is the field.
TEST_F(city_field, a_country_node_is_saved_as_the_whole_state_has_it_at_a_cost_apart_from_the_field)
{
    const state_node whole = saved();
    for (const std::string_view name : {"field", "barn", "resources"})
        EXPECT_EQ(m_engine.game_state().save_country_node(name), *whole.find_in_country(name)) << name;
    EXPECT_EQ(m_engine.game_state().save_country_node("nothing"), state_node("nothing"));

    const double growth = growth_per_item(20'000, [&](int count) {
        std::vector<std::string> kiosks;
        for (int id = 1; id <= count; ++id)
            kiosks.push_back(fmt::format(R"({{"id": {}, "type": "kiosk", "x": {}}})", id, id));
        load(fmt::format(R"("barn": {{"fieldstone": 3}}, "field": {{"object": [{}]}})", join(kiosks, ",")));
        // The first look at the time after a load reviews every object's timers, once.
        state_node barn = m_engine.game_state().save_country_node("barn");
        const double seconds = seconds_of([&] {
            for (int read = 0; read < reads_timed; ++read)
                barn = m_engine.game_state().save_country_node("barn");
        });
        EXPECT_EQ(barn.get_integer("fieldstone"), 3);
        return seconds;
    });
    EXPECT_LT(growth, 0.5);
}

/// A node that a handler owns needs no other handler's writing, whatever the others hold; a node that none owns is
/// written by all that own none.
TEST_F(city_field, a_node_that_a_handler_owns_is_saved_by_it_alone)
{
    std::vector<std::string> writers;
    state_service& states = m_engine.game_state();
    states.add_handler({.name = "stall",
        .save =
            [&](state_node& country) {
                writers.emplace_back("stall");
                country.child("stall").set_attribute("open", 1);
                country.child("visited_stall").set_attribute("open", 0);
            },
        .own_nodes = {"stall", "visited_stall"}});
    states.add_handler({.name = "gauge", .save = [&](state_node& country) {
                            writers.emplace_back("gauge");
                            country.child("gauge").set_attribute("reading", 7);
                        }});
    const state_node whole = saved();
    for (const std::string_view name : {"stall", "visited_stall", "gauge", "barn", "field"}) {
        writers.clear();
        EXPECT_EQ(states.save_country_node(name), *whole.find_in_country(name)) << name;
        const bool is_stalls = name.ends_with("stall");
        EXPECT_EQ(contains(writers, "stall"), is_stalls) << name;
        EXPECT_EQ(contains(writers, "gauge"), !is_stalls && name != "field") << name;
    }
}

/// The marketplace's window and the collection's pages ask at each refresh what the buildsites lack: they read the
/// objects of the types built with materials alone, at a cost apart from the rest of the field.
TEST_F(city_field, what_the_buildsites_lack_is_read_at_a_cost_apart_from_the_other_objects)
{
    add_type("cottage_site", R"({"materials": {"fieldstone": 5}})");
    add_type("fieldstone", "{}");
    const object_type_id fieldstone = find_info("fieldstone")->type_id;
    const double growth = growth_per_item(20'000, [&](int count) {
        std::vector<std::string> objects = {
            R"({"id": 1, "type": "cottage_site", "applied_materials": {"fieldstone": 1}})"};
        for (int id = 2; id <= count; ++id)
            objects.push_back(fmt::format(R"({{"id": {}, "type": "kiosk", "x": {}}})", id, id));
        load(fmt::format(R"("field": {{"object": [{}]}})", join(objects, ",")));
        std::optional<need_materials_by_rooms> needs;
        bool is_needed = false;
        const double seconds = seconds_of([&] {
            for (int read = 0; read < reads_timed; ++read) {
                needs = get_need_materials_by_rooms();
                is_needed = misc_functions::is_necessary_material("fieldstone");
            }
        });
        EXPECT_EQ(needs->get_need_materials_by_rooms_map().at(game().room_id).at(fieldstone), 4);
        EXPECT_TRUE(is_needed);
        return seconds;
    });
    EXPECT_LT(growth, 0.5);
}

/// A type given materials after some of its objects were placed: the objects placed since lack them, whichever of the
/// type's objects comes first, and the earlier ones lack nothing.
TEST_F(city_field, a_type_given_materials_at_run_time_counts_for_its_objects_placed_since)
{
    add_type("fieldstone", "{}");
    add_type("cottage_site", "{}");
    place("cottage_site", R"({"id": 7})");
    add_type("cottage_site", R"({"materials": {"fieldstone": 5}})");
    place("cottage_site", R"({"id": 8, "applied_materials": {"fieldstone": 2}})");

    const need_materials_by_rooms::room_needs lacking = {{find_info("fieldstone")->type_id, 3}};
    EXPECT_THAT(get_need_materials_by_rooms().get_need_materials_by_rooms_map(),
        ElementsAre(std::pair(game().room_id, lacking)));
    const game_object* needing = find_object_lacking_materials("fieldstone");
    EXPECT_EQ(needing ? needing->id() : 0, 8);
    EXPECT_TRUE(misc_functions::is_necessary_material("fieldstone"));
    EXPECT_THAT(field().get_objects_of_types([](const object_info& info) { return !info.materials.empty(); }),
        ElementsAre(find_object(8)));
}

/// What the buildsites lack, which the marketplace reads at every refresh, is read without handing the objects out: the
/// commands after it neither review nor age them, and each catches up when it is next looked up.
TEST_F(city_field, what_the_buildsites_lack_is_read_without_handing_out_the_objects)
{
    add_type("cottage_site", R"({"materials": {"fieldstone": 5, "oak_beam": 2}})");
    add_type("fieldstone", "{}");
    add_type("oak_beam", "{}");
    field().add_facet<ageing_count>([](const object_info& info) { return info.type_name == "cottage_site"; });
    const ageing_count& ageing = *place(
        "cottage_site", R"({"id": 7, "process_end": 60000, "applied_materials": {"fieldstone": 1, "oak_beam": 2}})")
                                      .facet<ageing_count>();
    run([](local_state&) {}, cmd_local_processed_not_need_send);
    settle();
    const int aged = ageing.times;

    const need_materials_by_rooms::room_needs lacking = {{find_info("fieldstone")->type_id, 4}};
    EXPECT_THAT(get_need_materials_by_rooms().get_need_materials_by_rooms_map(),
        ElementsAre(std::pair(game().room_id, lacking)));
    for (int command = 0; command < 2; ++command) {
        m_engine.clock().advance(500);
        run([](local_state&) {}, cmd_local_processed_not_need_send);
    }
    EXPECT_EQ(ageing.times, aged) << "the commands after the reading looked at the site";
    EXPECT_EQ(find_object(7)->time_left(), 59'000);
}

TEST_F(city_field, a_refused_command_leaves_everything_where_it_was)
{
    const state_node before = saved();
    game_object* bakery = find_object(1);
    const auto parts = std::tuple(bakery->facet<oven>(), &bakery->scripting_object(), find_object(3));

    run([&](local_state& state) {
        state.on_rollback(noting("undo"));
        change_everything(state);
        fail("no");
    });
    EXPECT_EQ(m_last_refusal, "refused trial: no");
    EXPECT_EQ(saved(), before);
    EXPECT_EQ(std::tuple(bakery->facet<oven>(), &bakery->scripting_object(), find_object(3)), parts);
    EXPECT_THAT(ids_of(field().get_objects_by_type_name("bakery")), ElementsAre(1, 3));
    EXPECT_THAT(take_steps(), ElementsAre("create 4", "destroy 4", "undo"));

    wait(5000);
    EXPECT_THAT(m_steps, ElementsAre("tick 1")) << "the timer runs again";
}

TEST_F(city_field, a_command_undoes_and_confirms_only_its_own_changes)
{
    run([&](local_state& state) {
        state.on_rollback(noting("undo a"));
        game().journal().on_commit([this] {
            // A confirmation that makes changes of its own.
            transaction own(game());
            game().journal().on_rollback(noting("undo own"));
            game().journal().on_commit(noting("confirm own"));
            own.commit();
            m_steps.push_back("confirm a");
        });
    });
    EXPECT_THAT(take_steps(), ElementsAre("confirm own", "confirm a"));

    run([&](local_state& state) {
        state.on_rollback(noting("undo b"));
        game().journal().on_commit(noting("confirm b"));
        fail("no");
    });
    EXPECT_THAT(take_steps(), ElementsAre("undo b"));

    run([&](local_state&) { game().journal().on_commit(noting("confirm c")); });
    EXPECT_THAT(take_steps(), ElementsAre("confirm c"));
}

TEST_F(city_field, an_accepted_command_ends_the_old_instances_and_reindexes)
{
    const game_object* removed = find_object(3);
    run([&](local_state& state) { change_everything(state); });

    EXPECT_THAT(m_steps, ElementsAre("create 4", "destroy 1", "destroy 3"));
    EXPECT_EQ(removed->id(), 3) << "it lasts until the turn ends";
    EXPECT_FALSE(find_object(1)->facet<oven>());
    EXPECT_THAT(ids_of(field().get_objects_by_type_name("kiosk")), ElementsAre(1, 2));
    EXPECT_THAT(ids_of(field().get_objects_by_quest_tag("shop")), ElementsAre(1, 2, 4));
    EXPECT_THAT(ids_of(field().get_objects_of_types([](const object_info&) { return true; })), ElementsAre(1, 2, 4));
    const auto is_bakery = [](const object_info& info) { return info.type_name == "bakery"; };
    EXPECT_EQ(field().find_object_of_types(is_bakery), find_object(4));
    EXPECT_TRUE(find_object(4)->facet<oven>()) << "a new object gets the facets of its type";
    wait(0);
    EXPECT_THAT(m_changed, ElementsAre(1, 3));
}

TEST_F(city_field, timers_end_on_time_once_and_off_the_wire)
{
    wait(999);
    EXPECT_EQ(find_object(2)->object_state, object_state_working);
    wait(1);
    EXPECT_NE(find_object(2)->object_state, object_state_working);
    EXPECT_EQ(find_object(1)->process_end, 4000);

    wait(1000);
    EXPECT_EQ(find_object(1)->facet<oven>()->left, 0);
    EXPECT_THAT(m_changed, ElementsAre(2, 1));
    EXPECT_THAT(m_steps, IsEmpty()) << "the oven's moment is not the end of the object's process";

    wait(3000);
    wait(3000);
    EXPECT_THAT(m_steps, ElementsAre("tick 1"));
    EXPECT_THAT(m_sent, IsEmpty());
}

TEST_F(city_field, an_object_left_alone_ages_as_if_it_had_aged_at_every_command)
{
    field().timer_locked = true; // the kiosk keeps its ended timer
    for (const millis step : {500, 500, 500}) {
        m_engine.clock().advance(step);
        run([](local_state&) {}, cmd_local_processed_not_need_send);
    }
    EXPECT_EQ(find_object(1)->process_end, 3500);
    EXPECT_EQ(find_object(1)->facet<oven>()->left, 500);

    m_engine.clock().advance(500);
    state_node state = saved();
    const auto& objects = state.child("country").child("field").get_childs_vector();
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[0].get_integer("process_end"), 3000);
    EXPECT_EQ(objects[0].get_integer("baking"), 0);
    EXPECT_EQ(objects[1].get_integer("process_end"), -1001) << "ended at the very moment of the second command";
    EXPECT_FALSE(objects[2].find_attribute("process_end"));
}

TEST_F(city_field, an_object_handed_out_before_a_command_keeps_up_with_it)
{
    m_engine.clock().advance(500);
    const game_object* bakery = find_object(1);
    run([](local_state&) {}, cmd_local_processed_not_need_send);
    EXPECT_EQ(bakery->time_left(), 4500);
    EXPECT_EQ(bakery->facet<oven>()->left, 1500);
}

TEST_F(city_field, a_refused_command_keeps_the_time_that_passed_while_an_object_was_left_alone)
{
    const std::vector<std::function<void(local_state&)>> changes = {
        [](local_state& state) { state.get_game_object_by_id(1)->process_end = 10; },
        [](local_state&) { field().remove_object(1); },
    };
    for (const auto& change : changes) {
        m_engine.clock().advance(500);
        run([](local_state&) {}, cmd_local_processed_not_need_send);
        m_engine.clock().advance(500);
        const millis ends = find_object(1)->time_left();
        run([&](local_state& state) {
            change(state);
            fail("no");
        });
        EXPECT_EQ(find_object(1)->time_left(), ends);
        EXPECT_EQ(find_object(1)->process_end, ends) << "the command aged it";
    }
}

TEST_F(city_field, a_timer_that_a_command_ages_past_its_end_still_ticks)
{
    processor().sends_ticks = true;
    m_engine.clock().advance(5000);
    run([](local_state& state) { state.get_game_object_by_id(3)->process_end = 10; },
        cmd_local_processed_not_need_send);
    wait(0);
    EXPECT_THAT(take_steps(), ElementsAre("tick 1"));
    wait(10);
    EXPECT_THAT(m_steps, ElementsAre("tick 3"));
    ASSERT_EQ(m_sent.size(), 1u) << "the bakeries keep their ticks to themselves";
    EXPECT_EQ(m_sent[0].params.to_text(), "item_id=2");
}

/// As an open bubble's object is compared with what it showed: by its values, not by the text they came in, and with
/// its times run on alike.
TEST_F(city_field, an_object_holds_as_it_did_until_one_of_its_values_changes)
{
    field().timer_locked = true; // the kiosk keeps its ended timer
    const auto land = [&](std::string_view objects) {
        m_engine.game_state().apply_response(country_of(fmt::format(R"("field": {{"object": [{}]}})", objects)));
    };
    land(R"({"id": 1, "heat": "1"})");
    object_likeness bakery = field().likeness_of(*find_object(1));
    object_likeness kiosk = field().likeness_of(*find_object(2));
    // The kiosk's process ends at the very moment of the second command, while its copy ages in one step.
    for (const millis step : {500, 500, 500}) {
        m_engine.clock().advance(step);
        run([](local_state&) {}, cmd_local_processed_not_need_send);
    }
    land(R"({"id": 1, "heat": "1.0"})");
    EXPECT_TRUE(field().holds_as(*find_object(1), bakery));
    EXPECT_TRUE(field().holds_as(*find_object(2), kiosk));

    land(R"({"id": 1, "heat": "1.5"}, {"id": 2, "process_end": 100})");
    EXPECT_FALSE(field().holds_as(*find_object(1), bakery));
    EXPECT_FALSE(field().holds_as(*find_object(2), kiosk));
}

TEST_F(city_field, a_likeness_kept_up_with_the_heard_changes_still_tells_of_a_take_back)
{
    object_likeness bakery = field().likeness_of(*find_object(1));
    run([](local_state& state) { state.get_game_object_by_id(1)->facet<oven>()->left = 77; });
    field().keep_up(*find_object(1), bakery);
    EXPECT_TRUE(field().holds_as(*find_object(1), bakery));

    answer("trial", false);
    settle();
    // Heard again, as a command that runs again after the refusal would have it.
    field().keep_up(*find_object(1), bakery);
    EXPECT_FALSE(field().holds_as(*find_object(1), bakery));
}

/// A refusal of a command that looked the object up and left it as it was changes nothing that a bubble shows: the
/// changes heard after it are kept up with as before.
TEST_F(city_field, a_likeness_that_a_take_back_left_alike_keeps_up_with_later_changes)
{
    object_likeness bakery = field().likeness_of(*find_object(1));
    run([](local_state& state) { state.get_game_object_by_id(1); });
    answer("trial", false);
    settle();
    EXPECT_TRUE(field().holds_as(*find_object(1), bakery));

    run([](local_state& state) { state.get_game_object_by_id(1)->facet<oven>()->left = 77; });
    field().keep_up(*find_object(1), bakery);
    EXPECT_TRUE(field().holds_as(*find_object(1), bakery));
}

TEST_F(city_field, a_process_stopped_by_a_refused_command_past_its_end_has_ended_when_the_refusal_is_heard)
{
    // What the refusal's listeners read: the kiosk ended in its time, as in the game that never sent the command.
    wait(500);
    run(stopping(2));
    wait(1000);
    refuse_the_trial_seeing_it_ended([] { return find_object(2)->object_state != object_state_working; });
    EXPECT_NE(find_object(2)->object_state, object_state_working);
    EXPECT_EQ(find_object(2)->process_end, 0);
}

TEST_F(city_field, a_timer_stopped_by_a_refused_command_past_its_end_has_ended_when_the_refusal_is_heard)
{
    // A feature's time left, counted from the last update as the boosters count theirs: one that has run out waits
    // at `run_out` for its end.
    const auto age = [](millis left, millis passed) { return left == 0 ? 0 : std::max(left - passed, run_out); };
    kept_record<millis> hourglass(
        "hourglass", aged{[&](millis& left, millis passed) { left = age(left, passed); }}, 3000);
    int ends = 0;
    processor().add_lua_handler("hourglass",
        {
            .get_process_end = [&] { return *hourglass; },
            .process_end_update = [&](millis delta) { hourglass.write() = age(*hourglass, delta); },
            .run_tick_command =
                [&](millis) {
                    ++ends;
                    processor().land_outside("the hourglass runs out", [&] { hourglass.write() = 0; });
                },
        });
    wait(500);
    run([&](local_state&) { hourglass.write() = 0; });
    wait(3000);
    EXPECT_EQ(ends, 0);
    refuse_the_trial_seeing_it_ended([&] { return *hourglass == 0; });
    EXPECT_EQ(ends, 1);
    processor().add_lua_handler("hourglass", {});
}

TEST_F(city_field, a_process_that_ended_while_a_refused_command_had_it_stopped_goes_on_from_its_own_end)
{
    // In the game that never sent the command, the shift ends at 1000 and the rest that follows ends at 5000.
    add_type("shift", R"({"object_class": "shift_class"})");
    m_engine.object_classes().add_class<shift_class>("shift_class");
    for (const bool is_one_behind : {false, true}) {
        SCOPED_TRACE(is_one_behind ? "a command sent after its end runs again" : "the refused command alone");
        load(R"("user_id": "1", "field": {"object": [{"id": 7, "type": "shift", "state": 3, "process_end": 1000}]})");
        wait(500);
        run([](local_state& state) { state.get_game_object_by_id(7)->process_end = 0; });
        wait(500);
        wait(2000);
        if (is_one_behind)
            run([](local_state& state) { state.coins += 1; });
        answer("trial", false);
        wait(0);
        EXPECT_EQ(find_object(7)->object_state, object_state_standby);
        EXPECT_EQ(find_object(7)->time_left(), 2000);
        if (is_one_behind)
            answer("trial");
        wait(0);
    }
}

/// A process looked up at its very end, and put back by a refusal since, still ends at that end: its tick comes as of
/// then, and what it starts counts from then.
TEST_F(city_field, a_process_looked_up_at_its_very_end_keeps_that_end)
{
    field().timer_locked = true; // the kiosk keeps its ended timer
    const auto kiosk_end = [] {
        for (const auto& [end, id] : field().due_by(game().get_server_time_msec() + 10'000))
            if (id == 2)
                return end;
        return millis(0);
    };
    const millis ends = kiosk_end();
    ASSERT_NE(ends, 0);
    wait(ends - game().get_server_time_msec());
    run([](local_state& state) { state.get_game_object_by_id(2); });
    EXPECT_EQ(kiosk_end(), ends);
    wait(500);
    answer("trial", false);
    wait(0);
    EXPECT_EQ(kiosk_end(), ends);
}

/// In the game that never sent the refused command, the hourglass ran out at its end and its command went out as of
/// then: played again behind the refusal as of that end, before the command that needs it run out, or at the refusal's
/// landing where nothing comes behind, and sent as the refusal lands.
TEST_F(city_field, a_timed_record_stopped_by_a_refused_command_runs_out_as_of_its_own_end)
{
    for (const bool is_one_behind : {false, true}) {
        SCOPED_TRACE(is_one_behind ? "a command that needs it run out runs again" : "the refused command alone");
        kept_record<hourglass> glass("hourglass", aged{&hourglass::age}, {3000, false});
        const millis ends = game().get_server_time_msec() + 3000;
        std::vector<millis> run_out_as_of;
        processor().add_native_command(
            "hourglass_out", "", [&](const command_params&, local_state& state, delegate_obj_info&) {
                if (glass->left == 0 || glass->left + state.time_since_processing() > run_out)
                    fail("the hourglass still runs");
                glass.write() = {0, true};
                run_out_as_of.push_back(state.get_processing_time_ms());
                return cmd_local_processed;
            });
        const handler_in_play handler(*this, "hourglass", hourglass_handler(glass));
        m_sent.clear();
        wait(500);
        run([&](local_state&) { glass.write() = {0, true}; });
        wait(3000);
        if (is_one_behind)
            run([&](local_state&) {
                if (!glass->has_run_out)
                    fail("the hourglass still runs");
            });
        answer("trial", false);
        wait(0);
        EXPECT_FALSE(logged("refused trial as it ran again")) << join(m_lines, "\n");
        EXPECT_TRUE(glass->has_run_out);
        EXPECT_THAT(run_out_as_of, ElementsAre(ends));
        if (is_one_behind)
            EXPECT_THAT(sent_names(), ElementsAre("trial", "trial", "hourglass_out"));
        else
            EXPECT_THAT(sent_names(), ElementsAre("trial", "hourglass_out"));
    }
}

/// Two records of one timed handler that run out a moment apart, each by a command of its own with the same words,
/// both stopped by a refused command: behind it each runs out as of its own end, and each goes to the server as the
/// refusal lands, as both did in the game that never sent the refused command.
TEST_F(city_field, timed_records_that_run_out_a_moment_apart_each_go_out_behind_a_refusal)
{
    struct glasses {
        std::array<hourglass, 2> each;
    };
    const auto age_both = [](glasses& kept, millis passed) {
        for (hourglass& glass : kept.each)
            hourglass::age(glass, passed);
    };
    kept_record<glasses> kept("hourglasses", aged{age_both}, glasses{{hourglass{3000}, hourglass{3004}}});
    const millis first_end = game().get_server_time_msec() + 3000;
    std::vector<millis> run_out_as_of;
    processor().add_native_command(
        "hourglass_out", "", [&](const command_params&, local_state& state, delegate_obj_info&) {
            for (std::size_t i = 0; i < kept->each.size(); ++i) {
                const hourglass& glass = kept->each[i];
                if (glass.has_run_out || glass.left == 0 || glass.left + state.time_since_processing() > run_out)
                    continue;
                kept.write().each[i] = {0, true};
                run_out_as_of.push_back(state.get_processing_time_ms());
                return cmd_local_processed;
            }
            fail("no hourglass has run out");
        });
    const handler_in_play handler(*this, "hourglasses",
        {
            .get_process_end =
                [&] {
                    millis nearest = 0;
                    for (const hourglass& glass : kept->each)
                        if (!glass.has_run_out && glass.left != 0 && (nearest == 0 || glass.left < nearest))
                            nearest = glass.left;
                    return nearest;
                },
            .process_end_update = [&](millis delta) { age_both(kept.write(), delta); },
            .run_tick_command = [](millis) { schedule(vorn_command::native("hourglass_out")); },
        });
    wait(500);
    run([&](local_state&) { kept.write() = glasses{{hourglass{0, true}, hourglass{0, true}}}; });
    wait(3500);
    run([&](local_state&) {
        if (!kept->each[0].has_run_out || !kept->each[1].has_run_out)
            fail("an hourglass still runs");
    });
    answer("trial", false);
    wait(0);
    EXPECT_FALSE(logged("as it ran again")) << join(m_lines, "\n");
    EXPECT_THAT(run_out_as_of, ElementsAre(first_end, first_end + 4));
    EXPECT_THAT(sent_names(), ElementsAre("trial", "trial", "hourglass_out", "hourglass_out"));
}

/// A timed record's time left tells -1 at its very end, as at a moment past it: the play that the first refusal made
/// as of the one is the play that the second makes as of the other, and goes out once.
TEST_F(city_field, a_timed_record_read_at_its_very_end_goes_out_once_behind_two_refusals)
{
    kept_record<hourglass> glass("hourglass", aged{&hourglass::age}, {3000, false});
    processor().add_native_command("hourglass_out", "", [&](const command_params&, local_state&, delegate_obj_info&) {
        glass.write() = {0, true};
        return cmd_local_processed;
    });
    const handler_in_play handler(*this, "hourglass", hourglass_handler(glass));
    wait(500);
    run([&](local_state&) { glass.write() = {0, true}; });
    run([](local_state&) {});
    wait(2500); // the hourglass's very end
    run([&](local_state&) {
        if (!glass->has_run_out)
            fail("the hourglass still runs");
    });
    answer("trial", false);
    wait(0);
    wait(100);
    answer("trial", false);
    wait(0);
    EXPECT_FALSE(logged("as it ran again")) << join(m_lines, "\n");
    EXPECT_TRUE(glass->has_run_out);
    EXPECT_THAT(sent_names(), ElementsAre("trial", "trial", "trial", "hourglass_out"));
}

/// A timed record whose handler ran in its turn behind an unanswered command: the take-back brings the record back
/// to its end, and what the handler made then plays again as the entries it left, not as a second run of the handler
/// (whose draw, here a bell's number, would differ).
TEST_F(city_field, a_timed_handler_that_ran_in_its_turn_plays_again_only_through_what_it_made)
{
    kept_record<timed_wait> wait_for_bell("the bell", aged{&timed_wait::age_of}, std::optional<millis>(3000));
    int draws = 0;
    std::vector<std::string> rung;
    processor().add_native_command("ring", "n=N", [&](const command_params& params, local_state&, delegate_obj_info&) {
        if (!*wait_for_bell || wait_for_bell->left() > run_out)
            fail("the bell is not due");
        wait_for_bell.set(std::nullopt);
        rung.push_back(params.text("n"));
        return cmd_local_processed;
    });
    const handler_in_play handler(*this, "bell",
        bell_handler(wait_for_bell, [&](millis) { schedule(vorn_command::native("ring", {{"n", ++draws}})); }));
    m_sent.clear();
    run([](local_state&) {});
    wait(3500);
    ASSERT_THAT(rung, ElementsAre("1"));
    answer("trial", false);
    wait(0);
    EXPECT_THAT(rung, ElementsAre("1", "1"));
    EXPECT_EQ(draws, 1);
    EXPECT_FALSE(*wait_for_bell);
    EXPECT_THAT(sent_names(), ElementsAre("trial", "ring"));
}

/// The same, where the refused command had brought the end a few milliseconds forward: taken back, the record's end is
/// another than the one the handler ran for, and a command kept after it finds the bell rung as of that end.
TEST_F(city_field, a_timed_handler_whose_end_a_take_back_moved_plays_again_as_of_the_new_end)
{
    kept_record<timed_wait> wait_for_bell("the bell", aged{&timed_wait::age_of}, std::optional<millis>(3005));
    std::vector<std::string> heard;
    processor().add_native_command("ring", "", [&](const command_params&, local_state& state, delegate_obj_info&) {
        if (!*wait_for_bell || wait_for_bell->left() + state.time_since_processing() > run_out)
            fail("the bell is not due");
        wait_for_bell.set(std::nullopt);
        return cmd_local_processed;
    });
    processor().add_native_command("listen", "", [&](const command_params&, local_state&, delegate_obj_info&) {
        heard.push_back(*wait_for_bell ? "waiting" : "rung");
        return cmd_local_processed;
    });
    const handler_in_play handler(
        *this, "bell", bell_handler(wait_for_bell, [](millis) { schedule(vorn_command::native("ring")); }));
    m_sent.clear();
    run([&](local_state&) { wait_for_bell.write().age(5); });
    wait(3002);
    ASSERT_FALSE(*wait_for_bell);
    wait(10);
    schedule(vorn_command::native("listen"));
    wait(0);
    ASSERT_THAT(heard, ElementsAre("rung"));
    answer("trial", false);
    wait(0);
    EXPECT_THAT(heard, ElementsAre("rung", "rung"));
    EXPECT_FALSE(*wait_for_bell);
}

/// A tick that only the take-back brings about, before a command that runs again: its commit's effects come once, as
/// in the game that never sent the refused command, however often it plays again; it goes to the server, where the
/// server hears of ticks, as the refusal lands, after the commands on the wire before it, and the commands behind it
/// pass as the server took them.
TEST_F(city_field, a_tick_first_made_behind_a_refusal_holds_and_goes_out_once)
{
    with_a_bell_each_way([this](bool sends_ticks) {
        const auto needs_the_rest = [](local_state& state) {
            if (state.get_game_object_by_id(7)->object_state != object_state_standby)
                fail("the bell still works");
        };
        wait(500);
        run(stopping(7));
        wait(1000);
        run(needs_the_rest);
        run(needs_the_rest);
        take_steps();
        answer("trial", false);
        wait(0);
        EXPECT_THAT(take_steps(), ElementsAre("rang 7"));
        answer("trial", false);
        wait(0);
        EXPECT_THAT(take_steps(), IsEmpty());
        EXPECT_FALSE(logged("as it ran again"));
        EXPECT_EQ(find_object(7)->object_state, object_state_standby);
        EXPECT_EQ(find_object(7)->time_left(), 3500);
        if (sends_ticks) {
            EXPECT_THAT(sent_names(), ElementsAre("trial", "trial", "trial", "tick"));
            EXPECT_EQ(last_sent("tick").params.to_text(), "item_id=7");
        } else {
            EXPECT_THAT(sent_names(), ElementsAre("trial", "trial", "trial"));
        }
    });
}

/// A tick that the game made in its turn behind a command that the server refuses is the first run's own: as it runs
/// again it ticks once, as of its turn, and nothing of it comes twice, neither its commit's effects nor its send.
TEST_F(city_field, a_tick_made_in_its_turn_behind_a_refusal_runs_again_once)
{
    with_a_bell_each_way([this](bool sends_ticks) {
        wait(500);
        run([](local_state&) {});
        wait(700);
        EXPECT_THAT(take_steps(), ElementsAre("rang 7"));
        const millis left = find_object(7)->time_left();
        answer("trial", false);
        wait(0);
        EXPECT_THAT(take_steps(), IsEmpty());
        EXPECT_FALSE(logged("as it ran again")) << join(m_lines, "\n");
        EXPECT_EQ(find_object(7)->object_state, object_state_standby);
        EXPECT_EQ(find_object(7)->time_left(), left);
        const std::vector<std::string> sent =
            sends_ticks ? std::vector<std::string>{"trial", "tick"} : std::vector<std::string>{"trial"};
        EXPECT_EQ(sent_names(), sent);
    });
}

TEST_F(city_field, commands_behind_a_refused_one_run_again_by_their_own_rules)
{
    std::vector<std::string> ran;
    for (const std::string_view name : {"first", "second", "third"})
        run([&ran, name](local_state&) { ran.emplace_back(name); });
    ran.clear();
    answer("trial", false);
    wait(0);
    EXPECT_THAT(ran, ElementsAre("second", "third"));
}

TEST_F(city_field, a_saved_state_loads_back_with_its_times_from_now)
{
    wait(600);
    const state_node state = saved();
    m_engine.clock().advance(90'000);
    m_engine.game_state().load(state_node::from_json("state", state.to_json().view()));

    EXPECT_EQ(saved(), state);
    EXPECT_EQ(find_object(2)->time_left(), 400);
    EXPECT_THAT(m_steps, ElementsAre("destroy 1", "destroy 3", "create 1", "create 3"));
}

TEST_F(city_field, a_full_state_leaves_the_look_ups_by_type_to_its_own_objects)
{
    load(R"("field": {"object": [{"id": 5, "type": "kiosk"}]})");

    EXPECT_THAT(ids_of(field().get_objects_by_type_name("bakery")), IsEmpty());
    EXPECT_FALSE(field().find_object_by_type_name("bakery"));
    EXPECT_THAT(ids_of(field().get_objects_by_quest_tag("shop")), ElementsAre(5));
    EXPECT_THAT(ids_of(field().get_objects_of_types([](const object_info&) { return true; })), ElementsAre(5));
}

TEST_F(city_field, parsers_read_by_their_group_and_then_in_the_order_added)
{
    std::vector<std::string> parsed;
    const auto noting = [&](std::string name) {
        return [&parsed, name](
                   const state_node&) { parsed.push_back(fmt::format("{} {}", name, field().get_objects().size())); };
    };
    state_service& states = m_engine.game_state();
    states.add_handler({"late", parse_order::late, {}, noting("late"), {}, {}});
    states.add_handler({"first", parse_order::features, {}, noting("first"), {}, {}});
    states.add_handler({"second", parse_order::features, {}, noting("second"), {}, {}});
    states.add_handler({"country", parse_order::country, {}, noting("country"), {}, {}});
    states.load(saved());
    EXPECT_THAT(parsed, ElementsAre("country 0", "first 3", "second 3", "late 3"));
}

TEST_F(city_field, an_answer_changes_only_what_it_names_and_skips_nonsense)
{
    wait(500);
    m_engine.game_state().apply_response(
        country_of(R"("gold": 5, "coins": "lots", "barn": {"peg": 2}, "field": {"object": [
        {"id": 1, "process_end": 100}, {"id": 2, "type": "bakery"}, {"id": 3, "removed": true},
        {"id": 8, "type": "kiosk", "state": 99, "process_end": -1e300}, {"id": 9, "type": "nothing"}, {"id": 10},
        {"id": 1e300, "type": "kiosk"}, {"type": "kiosk"}]})"));

    EXPECT_EQ(std::tuple(game().coins, game().gold), std::tuple(100, 5));
    EXPECT_EQ(game().barn(), (item_amounts{{"fieldstone", 3}, {"peg", 2}}));
    EXPECT_THAT(ids_of(field().get_objects()), ElementsAre(1, 2, 8));
    EXPECT_EQ(find_object(1)->time_left(), 100);
    EXPECT_EQ(find_object(1)->facet<oven>()->left, 1500);
    EXPECT_EQ(find_object(2)->time_left(), 500);
    EXPECT_EQ(find_object(2)->applied_materials, (item_amounts{{"fieldstone", 1}}));
    wait(0);
    EXPECT_EQ(find_object(8)->process_end, 0);
}

TEST_F(city_field, objects_are_bought_and_sold)
{
    const auto buy = vorn_command::native("create", {{"klass", "kiosk"}, {"x", 5}, {"y", 6}});
    schedule(buy);
    EXPECT_EQ(find_object(4)->position, vector2(5, 6));
    schedule(buy);
    EXPECT_EQ(m_last_refusal, "refused create: not enough money for kiosk");

    schedule(vorn_command::native("sell", {{"item_id", 4}}));
    schedule(vorn_command::native("sell", {{"item_id", 4}}));
    EXPECT_EQ(m_last_refusal, "refused sell: item_id=4 is not an object of the command's room (room_object)");
    EXPECT_EQ(game().coins, 60);
}

TEST_F(city_field, a_type_that_is_no_building_gives_its_create_rolls_and_is_never_placed)
{
    add_type("charm_pack", R"({"is_pseudo": true, "drops": {"create": {"gold": -25, "fieldstone": 2}}})");
    add_type("plain_pack", R"({"is_pseudo": true, "drops": {"create": {"fieldstone": 1}}})");
    struct buy_case {
        std::string_view klass;
        amount wire_price;
        amount gold_left;
        amount fieldstone;
    };
    // Rolls that hold the price take it once, whatever the wire says; rolls without it take the wire's price.
    for (const auto& [klass, wire_price, gold_left, fieldstone] :
        {buy_case{"charm_pack", 25, 15, 5}, buy_case{"charm_pack", 0, 15, 5}, buy_case{"plain_pack", 7, 33, 4}}) {
        SCOPED_TRACE(klass);
        game().gold = 40;
        game().set_barn_quantity("fieldstone", 3);
        const std::size_t objects = field().get_objects().size();
        schedule(vorn_create_command(klass, {0, 0}, false, game().room_id, wire_price));
        EXPECT_EQ(game().gold, gold_left);
        EXPECT_EQ(game().get_barn_items_count_by_type_name("fieldstone"), fieldstone);
        EXPECT_EQ(field().get_objects().size(), objects);
    }

    game().gold = 24;
    game().set_barn_quantity("fieldstone", 3);
    schedule(vorn_create_command("charm_pack", {0, 0}, false, game().room_id, 25));
    EXPECT_EQ(m_last_refusal, "refused create: apply_drop_rolls failed");
    EXPECT_EQ(game().gold, 24);
    EXPECT_EQ(game().get_barn_items_count_by_type_name("fieldstone"), 3);
}

} // namespace
} // namespace city
