/*
 * Checks how a class written for a type of object takes part in the engine's handling of it, and
 * how taps and views of the field reach objects. A recording class notes what the engine calls and
 * has switches for its answers; two kiosks of that class are placed for each fixture test. Taps
 * come in through the scene, which asks the object's class and may then select the object, open a
 * dialog or send a command. Small renderers stand in for the drawing, so that points can be turned
 * into places and back with simple numbers.
 */
#include "engine/bare_game.h"
#include "engine/model/field.h"
#include "engine/scene/object_classes.h"
#include "engine/scene/object_dialog_params.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialog.h"
#include "engine/ui/windows.h"

namespace city {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// The class to start from: it writes down what the engine asks of it, and leaves the answers to the engine where it
/// can.
class game_object_test : public vorn_building_base {
public:
    // The pointer must not be null, and the list has to outlive the object, which goes on writing
    // to it up to on_destroy.
    explicit game_object_test(std::vector<std::string>* steps) : m_steps(*steps) {}

    // Given out as the status image, so a test can change it on one object and see whether that
    // very instance survived.
    std::string some_field = "abc";
    int some_value = 123;
    bool allows_actions = true;
    bool takes_touches = false;

    void on_create() override
    {
        say("on_create");
        // Without this call the object would not hear events, and on_notification_received would
        // stay silent.
        listen_to_notifications();
    }
    void on_destroy() override { say("on_destroy"); }
    void on_reload() override { say("on_reload"); }
    void on_notification_received(const notification& event) override { say(event.event_id); }

    bool process_touch_not_selected(vorn_action) override { return takes_touches; }
    bool preprocess_action(vorn_action, const vorn_action_params&) override { return allows_actions; }
    // On a friend's field the tap opens the type's own dialog, whatever state the object is in.
    vorn_action get_friends_action(vorn_action_params*) override { return action_show_custom_dialog; }
    bool is_queued_action_object(vorn_action) override { return true; }
    callback get_action_succes_callback(vorn_action action) override
    {
        // Captures the list and not the object, because a success may be reported for an object
        // that has just been deleted.
        return [&steps = m_steps, action] { steps.push_back(fmt::format("succeeded {}", action_name(action))); };
    }

    // Switches off a single part; parts that are not named here keep the engine's default and are
    // drawn.
    void set_default_drawing_table() override { native().set_drawing_enabled("awning", false); }
    std::string get_status_image_path_impl(int) override { return some_field; }
    // Only standby has a successor of the class's own: dirty after 5 seconds, seen below as 5000
    // left. For other states the empty result leaves the choice to the engine.
    std::optional<object_next_state> get_object_next_state(vorn_object_state state) override
    {
        if (state == object_state_standby)
            return object_next_state{object_state_dirty, 5 * ms_per_second};
        return std::nullopt;
    }

private:
    void say(std::string_view method) const { m_steps.push_back(fmt::format("{} {}", method, id())); }

    std::vector<std::string>& m_steps;
};

// Inherits the parameters as well, so that the opening code can hand over the id of the tapped
// object in native_object.
struct sample_dialog : dialog, object_dialog_params {};

class object_classes_test : public bare_game {
protected:
    // The class and the dialog are registered before the type that names them, and the type before
    // its objects, since placing an object needs its class. 901 is placed in its default state and
    // 902 in state 5, in which a tap sends "clean".
    object_classes_test()
    {
        m_engine.object_classes().add_class<game_object_test>("game_object_test", &m_steps);
        m_engine.modules().add<sample_dialog>("sample_dialog");
        load(R"("user_id": "1001")");
        add_type("kiosk",
            R"({"type_id": 901, "kind": "vorn_building_base", "scripts": {"object_class": "game_object_test", "dialog": "sample_dialog"}})");
        place("kiosk", R"({"id": 901})");
        place("kiosk", R"({"id": 902, "state": 5})");
    }

    // The cast is to a reference and throws if the object got another class, so a test cannot go
    // on with the wrong one.
    static game_object_test& kiosk(object_id id)
    {
        return dynamic_cast<game_object_test&>(find_object(id)->scripting_object());
    }
    static std::string status_image(object_id id) { return find_object(id)->scripting_object().shown_status_image(); }

    scene_view_service& scene() { return m_engine.scene_view(); }
    // One turn runs after the tap, so that the bubble or window it led to can be checked at once.
    void tap_object(object_id id)
    {
        scene().tap_object(*find_object(id));
        m_engine.turn();
    }
    /// The bubble shown over the field, by its module's name; empty when there is none.
    std::string bubble() const
    {
        const widget shown = framework().scene_view().get_bubble();
        return shown ? shown.tag() : "";
    }
    // Counts log lines that contain the piece, for messages that must come exactly once.
    std::size_t times_logged(std::string_view piece) const
    {
        return std::ranges::count_if(m_lines, [&](const std::string& line) { return contains_text(line, piece); });
    }
};

TEST(object_kinds, a_kind_derives_from_its_whole_line_whatever_order_the_kinds_came_in)
{
    module_registry modules;
    object_class_registry classes(modules);
    // House is added before its base exists, so the line of descent has to be worked out when it
    // is asked for and not when a kind is added.
    classes.add_kind<vorn_building_base>("house", "building");
    classes.add_kind<vorn_building_base>("building", "city_object");
    // Two kinds that name each other as base. The question whether loop_a is a house has to end
    // with no instead of going round for ever.
    classes.add_kind<vorn_building_base>("loop_a", "loop_b");
    classes.add_kind<vorn_building_base>("loop_b", "loop_a");
    // House leads to building, then to city_object, and from there to the common base, though
    // city_object itself was not added. A kind nobody added still derives from itself and from the
    // common base, but from nothing else.
    const struct {
        std::string_view kind, base;
        bool derives;
    } cases[] = {
        {"house", "house", true},
        {"house", "building", true},
        {"house", "city_object", true},
        {"house", "vorn_city_object_base", true},
        {"building", "house", false},
        {"house", "shop", false},
        {"unknown", "unknown", true},
        {"unknown", "vorn_city_object_base", true},
        {"unknown", "building", false},
        {"loop_a", "loop_b", true},
        {"loop_a", "house", false},
    };
    for (const auto& each : cases)
        EXPECT_EQ(classes.is_kind_of(each.kind, each.base), each.derives) << each.kind << " of " << each.base;
}

TEST_F(object_classes_test, a_reload_keeps_live_instances_and_skips_dead_ones)
{
    kiosk(901).some_field = "changed";
    EXPECT_EQ(status_image(901), "changed");
    EXPECT_EQ(status_image(902), "abc");
    field().remove_object(902);
    // Taking the steps also empties the list, so the creation and removal lines do not show up in
    // the exact comparison further down.
    EXPECT_THAT(take_steps(), Contains("on_destroy 902"));

    m_engine.object_classes().reload_scriptable_game_objects();
    // Fired synchronously, so the step is there without a turn. Only 901 hears it: the removed 902
    // must get neither the reload nor the event.
    m_engine.notify_center().fire_event({"test", "ping"}, call_sync);
    EXPECT_TRUE(logged("loaded new script:game_object_test"));
    EXPECT_THAT(take_steps(), ElementsAre("on_reload 901", "ping 901"));
    // The changed value is still there, so the reload kept the instance and did not build a new
    // one.
    EXPECT_EQ(status_image(901), "changed");
}

TEST_F(object_classes_test, a_class_chooses_which_parts_of_its_object_are_drawn)
{
    EXPECT_FALSE(find_object(901)->is_drawing_enabled("awning"));
    EXPECT_TRUE(find_object(901)->is_drawing_enabled("train"));
}

TEST_F(object_classes_test, an_unknown_class_is_reported_once_and_behaves_as_its_kind)
{
    add_type(
        "shack", R"({"type_id": 902, "kind": "vorn_buildsite_base", "scripts": {"object_class": "no_such_class"}})");
    place("shack", R"({"id": 903, "state": 5})");
    place("shack", R"({"id": 904})");
    // Two objects of the type are placed, but the missing class is logged once.
    EXPECT_EQ(times_logged("Failed to load script: no_such_class, creating fake table"), 1u);
    // With no class to answer, the picture is the engine's own for that state.
    EXPECT_EQ(status_image(903), "status_dirty");
    // Descent goes one way: a building site counts as a building, a building does not count as a
    // building site.
    EXPECT_TRUE(find_object(903)->is_object_type("vorn_building_base"));
    EXPECT_FALSE(find_object(901)->is_object_type("vorn_buildsite_base"));
}

TEST_F(object_classes_test, a_second_tap_opens_the_dialog_for_that_object)
{
    // The first tap selects the object and shows its bubble; only the second opens the dialog,
    // which has to know that it is about 901.
    tap_object(901);
    EXPECT_EQ(bubble(), "default_bubble");
    EXPECT_FALSE(m_engine.windows().get_active_modal_dialog());

    tap_object(901);
    const auto* opened = m_engine.windows().find_module<sample_dialog>("sample_dialog");
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->native_object, 901);
}

/// A renderer of the test's own: a point of the field is drawn ten times as far from the screen's corner, the world
/// map's a thousand units to the right of it, and the objects under a point are those that the test drew there,
/// front last.
struct stacked_renderer final : scene_renderer {
    // Point 3, 4 becomes 30, 40, and in the no-scroll mode 1030, 40.
    vector2 field_to_screen(vector2 point, vorn_coord_convert_mode mode) const override
    {
        return point * 10 + offset(mode);
    }
    vector2 screen_to_field(vector2 point, vorn_coord_convert_mode mode) const override
    {
        // The exact reverse: the offset has to go before the division, so 1030, 40 gives 3, 4
        // again.
        return (point - offset(mode)) / 10;
    }
    game_object* object_at_screen(vector2 point) const override
    {
        // The key is the point's text, so only the exact point that a test filled in has anything
        // under it. An empty list counts as nothing too.
        const auto drawn = stacks.find(to_text(point));
        return drawn == stacks.end() || drawn->second.empty() ? nullptr : find_object(drawn->second.back());
    }
    static vector2 offset(vorn_coord_convert_mode mode)
    {
        return mode == vorn_coord_convert_mode::select_no_scroll ? vector2{1000, 0} : vector2();
    }

    std::map<std::string, std::vector<object_id>> stacks;
};

TEST_F(object_classes_test, the_field_is_where_the_renderer_draws_it_and_a_tap_reaches_the_object_in_front)
{
    // Without a renderer nothing is drawn, and nothing is under a finger.
    const vector2 middle = center_of(m_engine.windows().desktop().rect());
    // Without a renderer, any field point is taken to be the middle of the screen, and the middle
    // leads back to the field's origin.
    EXPECT_EQ(scene().field_to_screen({3, 4}), middle);
    EXPECT_EQ(scene().screen_to_field(middle), vector2());
    EXPECT_FALSE(scene().tap_field(middle));

    stacked_renderer renderer;
    m_engine.plug_in<scene_renderer>(&renderer);
    EXPECT_EQ(scene().field_to_screen({3, 4}), vector2(30, 40));
    EXPECT_EQ(scene().world_to_screen({3, 4}), vector2(30, 40));
    EXPECT_EQ(scene().field_to_screen({3, 4}, vorn_coord_convert_mode::select_no_scroll), vector2(1030, 40));
    EXPECT_EQ(scene().screen_to_field({1030, 40}, vorn_coord_convert_mode::select_no_scroll), vector2(3, 4));

    // The one drawn in front is tapped, whatever the ids.
    renderer.stacks[to_text(vector2(50, 50))] = {902, 901};
    // 901 is last in the list and so in front, although 902 has the higher id.
    EXPECT_EQ(scene().object_at_screen({50, 50}), find_object(901));
    // Nothing was put at this point, so the tap is not taken and no bubble appears.
    EXPECT_FALSE(scene().tap_field({60, 60}));
    EXPECT_EQ(bubble(), "");
    EXPECT_TRUE(scene().tap_field({50, 50}));
    m_engine.turn();
    EXPECT_EQ(bubble(), "default_bubble");
    EXPECT_EQ(scene().get_selected_object(), find_object(901));
    // Its bubble stands over it, where the renderer draws what is shown beside it.
    EXPECT_EQ(center_of(scene().get_bubble().screen_rect()),
        renderer.field_to_screen(find_object(901)->get_bubble_pos(), vorn_coord_convert_mode::select));
    // The renderer is a local and has to be withdrawn before it goes out of scope.
    m_engine.plug_in<scene_renderer>(nullptr);
}

TEST_F(object_classes_test, a_tap_on_the_field_reaches_no_object_where_the_windows_take_the_touch)
{
    stacked_renderer renderer;
    m_engine.plug_in<scene_renderer>(&renderer);
    const vector2 point{50, 50};
    renderer.stacks[to_text(point)] = {901};
    window_system& windows = m_engine.windows();
    // Each covers the point, and gives back what it took.
    const struct {
        std::string_view cover;
        std::function<callback()> put;
    } cases[] = {
        {"a modal window",
            [&] {
                show_dialog("sample_dialog");
                return [&] { windows.close_all_modals(); };
            }},
        {"the locked interface",
            [&] {
                windows.set_input_gate([] { return false; });
                return [&] { windows.set_input_gate(nullptr); };
            }},
        {"a button",
            [&] {
                const widget button = desktop().create_child({40, 40, 20, 20}).set_action([] {});
                // The button is captured by value: the local variable is gone by the time this
                // runs.
                return [button] { button.destroy(); };
            }},
    };
    for (const auto& each : cases) {
        const callback take_back = each.put();
        // The renderer does have 901 at this point, so the refusal comes from the cover. After the
        // turn there must still be no selection and no bubble that came late.
        EXPECT_FALSE(scene().tap_field(point)) << each.cover;
        m_engine.turn();
        EXPECT_EQ(scene().get_selected_object(), nullptr) << each.cover;
        EXPECT_EQ(bubble(), "") << each.cover;
        take_back();
        m_engine.turn();
    }
    // The same tap works once the covers are gone, which shows that they alone had stopped it.
    EXPECT_TRUE(scene().tap_field(point));
    EXPECT_EQ(scene().get_selected_object(), find_object(901));
    m_engine.plug_in<scene_renderer>(nullptr);
}

TEST_F(object_classes_test, a_scrolled_field_takes_the_open_bubble_along_and_writes_no_line)
{
    // Drawn ten times as far from the camera's point, which stands at the screen's corner.
    struct : scene_renderer {
        // The view centre is read anew on each call, so a scroll changes the result with no word
        // to the renderer.
        vector2 field_to_screen(vector2 point, vorn_coord_convert_mode) const override
        {
            return (point - framework().scene_view().get_field_view_center()) * 10;
        }
        vector2 screen_to_field(vector2 point, vorn_coord_convert_mode) const override
        {
            return point / 10 + framework().scene_view().get_field_view_center();
        }
        game_object* object_at_screen(vector2) const override { return nullptr; }
    } renderer;
    m_engine.plug_in<scene_renderer>(&renderer);
    tap_object(901);
    const widget shown = scene().get_bubble();
    const vector2 before = center_of(shown.screen_rect());
    // The count is taken after the tap has logged its own lines; scrolling happens often and must
    // add none.
    const std::size_t lines = m_lines.size();
    scene().set_field_view_center({2, 3});
    EXPECT_EQ(scene().get_field_view_center(), vector2(2, 3));
    // The view moves by 2, 3, so at ten to one the bubble goes 20, 30 the other way. It is the
    // same widget as before, and the selection stays.
    EXPECT_EQ(center_of(shown.screen_rect()), before - vector2(20, 30));
    EXPECT_EQ(scene().get_selected_object(), find_object(901));
    EXPECT_EQ(m_lines.size(), lines);
    m_engine.plug_in<scene_renderer>(nullptr);
}

TEST_F(object_classes_test, focusing_on_an_object_centres_the_field_view_there_with_or_without_its_bubble)
{
    place("kiosk", R"({"id": 903, "x": 7, "y": 4})");
    place("kiosk", R"({"id": 904, "x": 15, "y": 9})");
    scene().focus_on_object(*find_object(903), true);
    EXPECT_EQ(scene().get_field_view_center(), vector2(7, 4));

    tap_object(901);
    ASSERT_EQ(bubble(), "default_bubble");
    // The bubble of 901 is open at this point. Moving to 904 without a bubble must also close that
    // one, not just skip opening another.
    scene().focus_on_object_without_bubble(*find_object(904), true);
    m_engine.turn();
    EXPECT_EQ(scene().get_field_view_center(), vector2(15, 9));
    EXPECT_EQ(bubble(), "");
}

TEST_F(object_classes_test, on_a_friends_field_a_tap_takes_the_friends_action)
{
    // The player is 1001, so another owner's id makes this a friend's field.
    game().owner_id = "77";
    // The first tap must cause no refusal. The second opens the dialog, although on the player's
    // own field a tap on 902 sends "clean".
    tap_object(902);
    EXPECT_EQ(m_last_refusal, "");
    tap_object(902);
    EXPECT_TRUE(m_engine.windows().find_window("sample_dialog"));
}

TEST_F(object_classes_test, a_class_can_take_the_tap_or_refuse_the_action)
{
    // At first the class takes the touch itself and the engine does nothing with it. Then it lets
    // the touch pass but forbids the action, and again no command is sent.
    kiosk(902).takes_touches = true;
    tap_object(902);
    kiosk(902).takes_touches = kiosk(902).allows_actions = false;
    tap_object(902);
    settle();
    EXPECT_THAT(m_sent, IsEmpty());
}

TEST_F(object_classes_test, a_queued_action_keeps_the_object_busy_until_its_answer)
{
    tap_object(902);
    EXPECT_EQ(last_sent("clean").params.to_text(), "item_id=902");
    EXPECT_THAT(take_steps(), Not(Contains(HasSubstr("succeeded"))));
    // The object is in standby at once, with the 5 seconds until it is dirty already set, but it
    // stays in progress until the server has answered.
    EXPECT_EQ(find_object(902)->time_left(), 5000);
    EXPECT_EQ(find_object(902)->object_process_state, object_process_state_progress);

    // Time alone does not end the progress, and the success callback waits for the answer as well.
    wait(1000);
    EXPECT_EQ(find_object(902)->object_process_state, object_process_state_progress);
    answer("clean");
    settle();
    EXPECT_THAT(take_steps(), Contains("succeeded action_clean"));
    EXPECT_EQ(find_object(902)->object_process_state, object_process_state_none);
}

TEST_F(object_classes_test, placing_and_selling_report_their_success)
{
    scene().use_action(*find_object(901), action_create);
    answer_all();
    settle();
    EXPECT_THAT(take_steps(), Contains("succeeded action_create"));

    tap_object(901);
    // The bubble of 901 is open when it is sold. It has to go with the object, and the success is
    // still reported after the object is gone.
    scene().use_action(*find_object(901), action_delete);
    answer_all();
    settle();
    EXPECT_THAT(take_steps(), Contains("succeeded action_delete"));
    EXPECT_EQ(bubble(), "");
}

} // namespace
} // namespace city
