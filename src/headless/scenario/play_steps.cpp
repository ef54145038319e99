#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "engine/model/rooms_api.h"
#include "engine/new_year_2019/new_year_2019.h"
#include "engine/platform/friends.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/edit.h"
#include "engine/ui/internal/widget_node.h"
#include "engine/ui/widget_look.h"
#include "engine/ui/windows.h"
#include "headless/finger.h"
#include "headless/game_driver.h"
#include "headless/platform/flat_field_renderer.h"
#include "headless/scenario/steps.h"
#include "headless/scenario/subjects.h"
#include "headless/screen_printer.h"
#include "headless/widget_path.h"
#include "support/containers.h"

namespace city::headless {
namespace {

constexpr int moves_per_drag = 8;

/// A screen point "X,Y", or a widget's path.
vector2 read_place(step_arguments& arguments)
{
    const std::string place = arguments.word("the place");
    if (const auto comma = place.find(','); comma != place.npos)
        if (const auto x = to_number(place.substr(0, comma)), y = to_number(place.substr(comma + 1)); x && y)
            return {*x, *y};
    return finger::aim_at(require_widget(place));
}

void tap(scenario_player& player, step_arguments& arguments)
{
    const std::string path = arguments.word("the path");
    const widget target = require_widget(path);
    if (const auto obstacle = finger::obstacle_to(target))
        fail("it takes no tap: {}", *obstacle);
    // A tap lets go at once: a button that counts only while a finger holds it then does nothing. An inactive button
    // takes a tap only to say why it will not act.
    const bool is_held = finger::is_hold_button(target);
    const bool is_inactive = target.node()->is_button() && !target.active();
    if (!is_held && !is_inactive)
        return finger::tap(finger::aim_at(target));

    // What the game did: a held button that counts has traced it; an inactive one says why not in any line.
    game_driver& driver = player.driver();
    driver.settle();
    const auto said = [&] { return is_held ? driver.lines().trace_count() : driver.lines().size(); };
    const std::size_t before = said();
    const std::string screen = print_screen(desktop());
    finger::tap(finger::aim_at(target));
    driver.settle();
    if (said() != before || print_screen(desktop()) != screen)
        return;
    if (is_held)
        fail("it counts while it is held, and the tap has done nothing: say press {}, wait TIME, release {}", path,
            path);
    fail("it is an inactive button, and the tap has said nothing: no line, no window, nothing on the screen");
}

/// As a player types into a field: it takes the focus, and keeps what its maximum length allows.
void type_text(scenario_player&, step_arguments& arguments)
{
    const edit_widget field(require_widget(arguments.word("the path")));
    const std::string text = arguments.word("the text");
    if (!field)
        fail("it is no edit field");
    if (const auto obstacle = finger::obstacle_to(field))
        fail("it takes no typing: {}", *obstacle);
    field.set_focus();
    field.type_text(text);
}

void try_tap(scenario_player&, step_arguments& arguments)
{
    finger::tap(read_place(arguments));
}

/// The stand-in's flat projection lays the whole field out whatever the camera, off the screen too, with objects that
/// share cells stacked and none in front, and every bubble in the middle of the screen.
bool draws_the_whole_field()
{
    const auto* drawn = dynamic_cast<const flat_field_renderer*>(framework().find_component<scene_renderer>());
    return drawn && drawn->projection() == field_projection::flat;
}

/// The player scrolls the field until the bubble that has opened is on the screen, as far as it fits.
void bring_bubble_on_screen()
{
    scene_view_service& scene = framework().scene_view();
    const widget bubble = scene.get_bubble();
    if (!bubble || draws_the_whole_field())
        return;
    const rectangle screen = desktop().rect();
    // What it draws, its parts beyond its own rectangle too.
    rectangle shown = bubble.screen_rect();
    for_each_shown(bubble, [&shown](const shown_widget& part) {
        const rectangle drawn = part.screen_rect;
        const double right = std::max(shown.x + shown.width, drawn.x + drawn.width);
        const double top = std::max(shown.y + shown.height, drawn.y + drawn.height);
        shown.x = std::min(shown.x, drawn.x);
        shown.y = std::min(shown.y, drawn.y);
        shown.width = right - shown.x;
        shown.height = top - shown.y;
    });
    const auto shift = [](double low, double length, double room) {
        return low < 0 ? -low : low + length > room ? std::max(room - low - length, -low) : 0.0;
    };
    const vector2 by{shift(shown.x, shown.width, screen.width), shift(shown.y, shown.height, screen.height)};
    if (by != vector2())
        scene.set_field_view_center(scene.screen_to_field(center_of(screen) - by));
}

/// Where a finger reaches the object as the renderer draws it: the middle of its cells, else the middle of the first
/// of its cells where it shows, clear of the widgets and of what is drawn in front of it. Where none is, the player
/// scrolls the field to put it in the middle of the screen. The flat projection follows no camera: nothing scrolls
/// there, and a hidden object is tapped as it is.
void tap_object(scenario_player&, step_arguments& arguments)
{
    game_object& object = require_named_object(arguments.word("the object"));
    window_system& windows = framework().windows();
    if (const window modal = windows.get_active_modal_dialog())
        fail("it takes no tap: the field is covered by {}", modal.tag());
    if (windows.is_input_locked())
        fail("it takes no tap: the interface is locked");
    scene_view_service& scene = framework().scene_view();
    const vector2 size = object.info().size;
    const vector2 middle = object.position + size / 2;
    const rectangle screen = desktop().rect();
    const bool scrolls = !draws_the_whole_field();
    std::vector<vector2> cells{middle};
    for (int row = 0; row < size.y; ++row)
        for (int column = 0; column < size.x; ++column)
            cells.push_back(object.position + vector2(column + 0.5, row + 0.5));
    std::string obstacle;
    const auto reachable = [&]() -> std::optional<vector2> {
        for (const vector2 cell : cells) {
            const vector2 point = scene.field_to_screen(cell);
            const game_object* front = scene.object_at_screen(point);
            if (!covers(screen, point) && scrolls)
                obstacle = fmt::format("it is off the screen, at {}", to_text(point));
            else if (const widget cover = windows.hit_test(point))
                obstacle = fmt::format("{} lies over it", cover.tag());
            else if (front != &object)
                obstacle = fmt::format("{} is drawn in front of it",
                    front ? fmt::format("{} {}", front->info().type_name, front->id()) : "no object");
            else
                return point;
        }
        return std::nullopt;
    };
    auto point = reachable();
    if (!point && scrolls && scene.get_field_view_center() != middle) {
        scene.set_field_view_center(middle);
        point = reachable();
    }
    if (point) {
        scene.tap_field(*point);
        bring_bubble_on_screen();
    } else if (!scrolls)
        scene.tap_object(object);
    else
        fail("no finger reaches it: {}", obstacle);
}

/// Where a finger goes down, as a press or a drag begins, which it must reach, its lists scrolled to it first; where a
/// finger that is down moves or lets go, where the widget stands then, which must be in sight: scrolling to it would
/// move what lies under the finger. Where a drag lets go, it must be shown and enabled too: a drop area need not take
/// touches itself. A held button that hides itself as it counts is still a place to lift the finger.
enum class finger_goes { down, along, to_drop };
vector2 read_touch_place(step_arguments& arguments, finger_goes finger)
{
    if (arguments.empty())
        fail("the place is missing");
    if (arguments.next().find(',') != std::string::npos)
        return read_place(arguments);
    const widget target = require_widget(arguments.word("the place"));
    if (finger == finger_goes::down) {
        if (const auto obstacle = finger::obstacle_to(target, finger::touch::drag))
            fail("it takes no touch: {}", *obstacle);
        return finger::aim_at(target);
    }
    if (finger == finger_goes::to_drop) {
        if (!is_shown(target))
            fail("it takes no drop: it is hidden");
        for (widget outer = target; outer; outer = outer.get_parent())
            if (outer.disabled())
                fail("it takes no drop: {} is disabled", path_of(outer));
    }
    if (const auto point = finger::in_sight(target))
        return *point;
    fail("it is out of sight where the finger is down; go to a place on the screen");
}

/// Places after the first are further fingers. A finger that goes down on a widget must reach it, as a drag's does;
/// one that is down goes where the widget stands.
template <lumo_touch_action Action>
void touch(scenario_player&, step_arguments& arguments)
{
    const auto read = [&] {
        return read_touch_place(arguments, Action == touch_action_press ? finger_goes::down : finger_goes::along);
    };
    touch_event event{read(), Action, {}};
    while (!arguments.empty())
        event.other_points.push_back(read());
    framework().windows().touch(event);
}

void drag(scenario_player&, step_arguments& arguments)
{
    const vector2 from = read_touch_place(arguments, finger_goes::down);
    const vector2 to = read_touch_place(arguments, finger_goes::to_drop);
    window_system& windows = framework().windows();
    windows.touch({from, touch_action_press});
    for (int move = 1; move <= moves_per_drag; ++move) {
        framework().turn();
        windows.touch({from + (to - from) * move / moves_per_drag, touch_action_move});
    }
    windows.touch({to, touch_action_release});
}

void press_back(scenario_player&, step_arguments&)
{
    framework().windows().press_back();
}

void wait(scenario_player& player, step_arguments& arguments)
{
    const millis time = arguments.passing_time();
    if (arguments.accept("every"))
        player.driver().wait(time, arguments.passing_time());
    else
        player.driver().wait(time);
}

void jump(scenario_player&, step_arguments& arguments)
{
    // The game goes to the background, and comes back that much later.
    framework().notify_center().fire_event(events::application_will_suspend, call_sync);
    framework().clock().advance(arguments.passing_time());
}

void use_action(scenario_player&, step_arguments& arguments)
{
    game_object& object = require_named_object(arguments.word("the object"));
    const std::string name = arguments.word("the action");
    const auto action = action_by_name(name);
    if (!action)
        fail("there is no action {}", name);

    vorn_action_params params;
    if (!arguments.empty() && !to_exact_integer(arguments.next()))
        params.str_value = arguments.word("");
    if (!arguments.empty() && to_exact_integer(arguments.next()))
        params.int_value = arguments.integer();
    framework().scene_view().use_action(object, *action, params);
}

void open(scenario_player&, step_arguments& arguments)
{
    const std::string name = arguments.word("the opener");
    // The opener itself says which of its keys are lists.
    const command_params params = arguments.params(true);
    if (framework().dialogs().use_opener(name, params))
        return;
    if (!params.all().empty() || !framework().modules().has(dialog::kind, name))
        fail("there is no opener {}", name);
    show_dialog(name);
}

void schedule_command(scenario_player&, step_arguments& arguments)
{
    const bool wants_scriptable = arguments.accept("scriptable"); // The engine may have a command of the same name.
    const std::string name = arguments.word("the command");
    const command_processor& processor = framework().cmd_processor();
    const bool is_native = !wants_scriptable && contains(processor.native_command_names(), name);
    if (!is_native && !(processor.hooks.command_names && contains(processor.hooks.command_names(), name)))
        fail("no module and no engine command registers {}{}; `city_host list` names them",
            wants_scriptable ? "the scriptable command " : "", name);
    const command_params params = arguments.params();
    vorn_command command = is_native ? vorn_command::native(name, params) : vorn_scriptable_command(name, params);
    command.item_id = params.find_integer("item_id").value_or(0);
    schedule(std::move(command));
}

void notify(scenario_player& player, step_arguments& arguments)
{
    const std::string provider = arguments.word("the provider");
    // What the game fires itself it may hear too; the step's own notification does not count.
    const transcript& lines = player.driver().lines();
    const std::size_t own = lines.size();
    player.check_at_end([&lines, provider, own]() -> std::string {
        std::size_t position = 0;
        const auto fired_elsewhere = [&](const log_line& line) {
            return position++ != own && is_trace_of(line, "notified " + provider);
        };
        if (is_provider_known(provider) || !lines.every(fired_elsewhere).empty())
            return "";
        return fmt::format("nothing in the game fires or listens to the provider {}", provider);
    });
    const std::string event = arguments.word("the event");
    notification_value value;
    if (!arguments.empty()) {
        const std::string text = arguments.word("");
        const auto number = to_number(text);
        value = number ? notification_value(*number) : notification_value(text);
    }
    framework().notify_center().fire_event({provider, event}, call_sync, std::move(value));
}

/// The player goes to another room of his city, as its way in on the map would take him, `travel ROOM`, or visits
/// that room of a friend's city, as the friends list would take him, `travel ROOM of FRIEND`. The field comes on a
/// later turn, when the server sends it.
void travel(scenario_player&, step_arguments& arguments)
{
    const int room = arguments.small();
    const std::string owner = arguments.accept("of") ? arguments.word("the friend") : game().user_id;
    // A clan's room, which the clans' windows reach through one of its members, whether a friend or not.
    std::string clan;
    if (arguments.accept("in")) {
        if (!arguments.accept("clan"))
            fail("a travel to a clan's room is: travel ROOM [of OWNER] in clan CLAN");
        clan = arguments.word("the clan");
    }
    const bool is_own_city = owner == game().user_id;
    if (!is_own_city && clan.empty() && !framework().friends().find_friend(owner))
        fail("{} is not a friend of the player", owner);
    const auto rooms = framework().rooms_api().get_rooms_info();
    if (clan.empty() && std::ranges::none_of(rooms, [&](const room_description& each) {
            return each.id == room && !each.name.empty();
        }))
        fail("the city has no room {}", room);
    if (room == game().room_id && owner == game().owner_id && clan.empty())
        fail("the player is in room {} {} already", room, is_own_city ? "of his city" : "of " + owner);
    const clan_rooms clans{"", clan};
    if (is_own_city)
        framework().rooms_api().enter_room(room, {}, {}, clans);
    else
        framework().rooms_api().visit_to_friend_and_activate_object(owner, 0, room, game().room_id, {}, {}, clans);
}

/// A tap on a clicker that the seasonal location shows: `tap-clicker ZONE X Y`.
void tap_clicker(scenario_player&, step_arguments& arguments)
{
    const std::string zone = arguments.word("the zone");
    const auto x = static_cast<double>(arguments.integer());
    const auto y = static_cast<double>(arguments.integer());
    auto* location = framework().find_component<new_year_2019>();
    if (!location || !location->tap_clicker(zone, x, y))
        fail("no clicker is shown at {} {}_{}", zone, x, y);
}

/// The player clears the area of an unlock of the seasonal location: `clear-zone UNLOCK`.
void clear_zone(scenario_player&, step_arguments& arguments)
{
    const std::string unlock = arguments.word("the unlock");
    auto* location = framework().find_component<new_year_2019>();
    if (!location)
        fail("the game has no seasonal location");
    if (!location->has_zone(unlock))
        fail("the seasonal location has no zone that {} clears", unlock);
    location->clear_zone(unlock);
}

void print(scenario_player& player, step_arguments& arguments)
{
    player.print(print_screen(require_widget(arguments.word_or("@desktop"))));
}

void print_state(scenario_player& player, step_arguments& arguments)
{
    const std::string path = arguments.word_or("");
    const auto node = find_saved_node(path);
    if (!node)
        fail("the state has no node {}", path);
    player.print(node->to_json().dump(2) + "\n");
}

constexpr step steps[] = {
    {"tap", step_kind::acts, tap},
    {"try-tap", step_kind::acts, try_tap},
    {"type-text", step_kind::acts, type_text},
    {"tap-object", step_kind::acts, tap_object},
    {"tap-clicker", step_kind::acts, tap_clicker},
    {"clear-zone", step_kind::acts, clear_zone},
    {"press", step_kind::acts, touch<touch_action_press>},
    {"move", step_kind::acts, touch<touch_action_move>},
    {"release", step_kind::acts, touch<touch_action_release>},
    {"drag", step_kind::acts, drag},
    {"back", step_kind::acts, press_back},
    {"wait", step_kind::acts, wait},
    {"jump", step_kind::acts, jump},
    {"action", step_kind::acts, use_action},
    {"travel", step_kind::acts, travel},
    {"open", step_kind::acts, open},
    {"schedule", step_kind::acts, schedule_command},
    {"notify", step_kind::acts, notify},
    {"print", step_kind::looks, print},
    {"print-state", step_kind::looks, print_state},
};

} // namespace

std::span<const step> play_steps()
{
    return steps;
}

} // namespace city::headless
