/*
 * Turns taps on the field into actions of the object's class, sends their commands, and keeps the
 * selected object's bubble in step with the object. tap_object chooses an action, use_action runs
 * its handler, and send_action_command attaches the follow-ups, including the callbacks that
 * use_action has parked in m_action_callbacks. m_selected, m_bubble and m_shown_likeness together
 * describe the selection and are cleared together by reset_selected_object. Field changes and
 * notifications decide whether the bubble is kept, rebuilt or dropped. Points are converted by the
 * plugged scene_renderer, with fixed answers where there is none.
 */
#include "engine/scene/scene_view.h"

#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/effects.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/bubble.h"
#include "engine/scene/object_classes.h"
#include "engine/scene/scriptable_game_object.h"
#include "engine/scene/sound_map.h"
#include "engine/ui/windows.h"
#include "support/containers.h"

namespace city {
namespace {

void set_process_state(object_id id, vorn_object_process_state state)
{
    // The command's answer may come after the object has gone, so it is looked up by id and a
    // missing one is ignored.
    if (game_object* object = find_object(id))
        object->object_process_state = state;
}

/// Everything that the object's class wants done once the action's command has succeeded.
std::vector<callback> success_callbacks(scriptable_game_object& script, vorn_action action, const vorn_command& command)
{
    std::vector<callback> callbacks{script.get_action_succes_callback(action),
        script.get_action_succes_callback2(action, command, script.native())};
    if (action == action_clean)
        callbacks.push_back(script.get_clean_action_succes_callback());
    script.add_quest_events_callbacks(action, callbacks);

    std::vector<std::string> quest_events;
    script.get_quest_events(action, quest_events);
    // Each callback copies its event, since the list is gone by the time the command completes.
    for (const std::string& event : quest_events)
        callbacks.push_back([event] { framework().quests_processor().fire_event(event); });

    std::vector<vorn_action> extra_actions;
    // These callbacks hold the script by reference and run later, which is why each is wrapped by
    // the script's guard.
    script.add_extra_actions(action, extra_actions);
    for (const vorn_action extra : extra_actions)
        callbacks.push_back(
            script.guard([&script, extra] { framework().scene_view().use_action(script.native(), extra); }));
    return callbacks;
}

} // namespace

scene_view_service::scene_view_service(game_field& field, notification_center& notifications)
{
    // Changes that the field reports arrive here. A take-back does not tell the field, so it is
    // followed through country_state_changed in on_notification instead.
    field.add_change_listener([this](object_id id) {
        if (m_selected == id)
            follow_selected_change();
    });
    notifications.subscribe(m_life, [this](const notification& event) { on_notification(event); });
}

void scene_view_service::tap_object(game_object& object)
{
    scriptable_game_object& script = object.scripting_object();
    vorn_action_params params;
    params.point = object.position;
    const vorn_action automatic = game().is_own_field() ? script.get_auto_action() : action_non;
    // On the player's own field an automatic action wins unless it is action_non or action_nop,
    // and then the default action is asked for. On another player's field the automatic action is
    // never asked, and get_friends_action decides.
    const vorn_action action = automatic != action_non && automatic != action_nop ? automatic
        : game().is_own_field()                                                   ? script.get_default_action(&params)
                                                                                  : script.get_friends_action(&params);
    // A tap on the object that is already selected runs the action at once, whether or not it is a
    // single click action.
    if (m_selected == object.id())
        return use_action(object, action, params);

    reset_selected_object();
    if (script.process_touch_not_selected(action))
        return;
    // An action that needs two taps only selects the object and shows its bubble now; the next tap
    // takes the branch above.
    if (!script.is_single_click_action(action))
        return select_object(object);

    // The action may remove the object and its script, so both answers are read beforehand and the
    // object is found again by id afterwards.
    const object_id id = object.id();
    const bool needs_bubble = script.is_need_to_show_bubble_on_action(action);
    const bool needs_selection = script.is_need_to_select_object_on_action(action);
    use_action(object, action, params);
    game_object* remaining = find_object(id);
    // The bubble is tested first because select_object also selects, so it covers both needs.
    if (remaining && needs_bubble)
        select_object(*remaining);
    else if (remaining && needs_selection)
        select(*remaining);
}

void scene_view_service::use_action(game_object& object, vorn_action action, const vorn_action_params& params)
{
    scriptable_game_object& script = object.scripting_object();
    // preprocess_action is asked even for action_non and action_nop, so the class sees each action
    // before it is dropped.
    if (!script.preprocess_action(action, params) || action == action_non || action == action_nop)
        return;
    const action_handler* handler = find_in(m_handlers, action);
    if (!handler)
        return errlog("[scene_view] nothing handles {}", action_name(action));

    trace("action {} {}", action_name(action), object.info().type_name);
    // The class plays its own sound only when play_action_sound has played none. Either way this
    // comes before the claims, so a claimed action is heard as well.
    if (!play_action_sound(action, object.info()))
        script.play_action_sound(action, params);
    const action_handler copy = *handler; // It may replace itself.
    // A claim that returns true replaces the handler for this use. Claims are reached only by
    // actions that have a handler, since the method has returned earlier for the others.
    if (!is_action_claimed(action, object, params))
        copy(object, params);
}

void scene_view_service::use_action(
    game_object& object, vorn_action action, const vorn_action_params& params, callback on_success, callback on_error)
{
    // The callbacks are parked for send_action_command, which takes them with the first command
    // that the action sends. The outer pair is kept aside and put back, so an action used within
    // another cannot take its callbacks.
    auto outer = std::exchange(m_action_callbacks, action_callbacks{std::move(on_success), std::move(on_error)});
    use_action(object, action, params);
    auto unsent = std::exchange(m_action_callbacks, std::move(outer));
    // Callbacks that are still parked mean that no command took them, for instance because
    // preprocess_action refused. The caller is then told of an error, as no command will ever
    // answer it.
    if (unsent)
        call_if_set(unsent->on_error);
}

void scene_view_service::set_checked_object_with_contracts(const game_object* object)
{
    // Only the id is kept, so nothing dangles when the object goes; null clears the mark.
    m_checked_with_contracts = object ? std::optional(object->id()) : std::nullopt;
}

void tool_context::use_action(game_object& object, vorn_action action, const vorn_action_params& params,
    callback on_success, callback on_error, bool schedule)
{
    if (!schedule)
        return m_scene.use_action(object, action, params, std::move(on_success), std::move(on_error));
    trace("action {} {} scheduled", action_name(action), object.info().type_name);
    // The object is stored by id because it may be gone when its turn comes. One turn is posted
    // for each entry and each turn runs the front one, so actions run in the order in which they
    // were scheduled.
    m_scheduled.push_back({object.id(), action, params, std::move(on_success), std::move(on_error)});
    framework().post(m_life.guard([this] { run_next_scheduled(); }));
}

bool tool_context::is_action_scheduled(vorn_action action) const
{
    // An entry leaves the queue before it runs, so an action that is running no longer counts as
    // scheduled.
    return std::ranges::find(m_scheduled, action, &scheduled_action::action) != m_scheduled.end();
}

void tool_context::hide_bubble() const
{
    m_scene.get_bubble().destroy();
}

void tool_context::run_next_scheduled()
{
    if (m_scheduled.empty())
        return;
    // The entry is moved out and popped before it runs, because the action may schedule more and
    // change the queue.
    scheduled_action next = std::move(m_scheduled.front());
    m_scheduled.pop_front();
    game_object* object = find_object(next.object);
    if (!object) {
        errlog("[scene_view] the object {} of the scheduled {} has gone", next.object, action_name(next.action));
        return call_if_set(next.on_error);
    }
    m_scene.use_action(*object, next.action, next.params, std::move(next.on_success), std::move(next.on_error));
}

void scene_view_service::add_action(vorn_action action, action_handler handler)
{
    // A later handler replaces the earlier one, whereas claims and command extras for one action
    // add up.
    m_handlers[action] = std::move(handler);
}

void scene_view_service::add_action_claim(vorn_action action, action_claim claim)
{
    m_claims.emplace(action, std::move(claim));
}

bool scene_view_service::is_action_claimed(
    vorn_action action, game_object& object, const vorn_action_params& params) const
{
    const auto [first, last] = m_claims.equal_range(action);
    // The search stops at the first claim that accepts, so the claims after it are not called.
    return std::any_of(first, last, [&](const auto& claim) { return claim.second(object, params); });
}

void scene_view_service::add_command_extra(vorn_action action, command_extra extra)
{
    m_command_extras.emplace(action, std::move(extra));
}

void scene_view_service::add_command_extras(vorn_action action, const game_object& object, vorn_command& command) const
{
    const auto [first, last] = m_command_extras.equal_range(action);
    // Unlike claims, every extra registered for the action is applied to the command.
    for (auto extra = first; extra != last; ++extra)
        extra->second(object, command);
}

void scene_view_service::send_action_command(game_object& object, vorn_action action, vorn_command command)
{
    scriptable_game_object& script = object.scripting_object();
    command.item_id = object.id();
    command.add_param_without_duplicate("item_id", object.id());
    // The object shows progress until the command answers. Both outcomes set it back, as otherwise
    // a refused command would leave it in progress; the callback captures the id, not the object.
    if (script.is_queued_action_object(action)) {
        object.object_process_state = object_process_state_progress;
        const auto set_idle = [id = object.id()] { set_process_state(id, object_process_state_none); };
        command.append_complete_callback(set_idle).append_error_callback(set_idle);
    }
    for (callback& on_success : success_callbacks(script, action, command))
        command.append_complete_callback(std::move(on_success));
    // Taking the callbacks leaves the slot empty, which tells use_action that a command was sent
    // and that the error is no longer its to report.
    if (auto callbacks = std::exchange(m_action_callbacks, std::nullopt)) {
        if (callbacks->on_success)
            command.append_complete_callback(std::move(callbacks->on_success));
        if (callbacks->on_error)
            command.append_error_callback(std::move(callbacks->on_error));
    }
    schedule(std::move(command));
}

void scene_view_service::place_object(const object_info& info, vector2 position)
{
    const auto command =
        vorn_command::native("create", {{"klass", info.type_name}, {"x", position.x}, {"y", position.y}});
    // The command is copied into the callback, but the type is held by reference, so the info must
    // outlive the command's answer.
    schedule(command, [command, &info] {
        const auto placed = field().get_objects_by_type_name(info.type_name);
        if (placed.empty())
            return;
        // The last listed object of the type is taken for the one just created. Its class did not
        // exist when the command was built, so its callbacks are gathered only now.
        for (const callback& on_success : success_callbacks(placed.back()->scripting_object(), action_create, command))
            call_if_set(on_success);
    });
}

rectangle scene_view_service::get_visible_rect() const
{
    const rectangle screen = framework().windows().desktop().rect();
    // With the scroll at (100, 50) and a desktop of 1024 by 768, the result starts at (100, 50)
    // and is 1024 wide and 768 high.
    return {scroll_pos.x, scroll_pos.y, screen.width, screen.height};
}

void scene_view_service::focus_to_position(vector2 point)
{
    // This moves the scroll position and leaves m_view_center alone; focus_on_object does the
    // reverse.
    scroll_pos = point;
    trace("focus position {} {}", to_text(point.x), to_text(point.y));
}

bool scene_view_service::on_object_purchased(std::string_view type_name, vector2 position)
{
    const object_info* info = framework().object_factory().get_object_info_by_type_name(type_name);
    if (!info)
        return false;
    place_object(*info, position);
    // True says that the type is known and the command scheduled, not that the purchase went
    // through.
    return true;
}

bool scene_view_service::on_object_purchased(std::string_view type_name, vector2 position, int allowed)
{
    effects().on_object_purchased(type_name, position, allowed);
    return on_object_purchased(type_name, position);
}

void scene_view_service::on_tools_toolbar_button(std::string_view button)
{
    effects().on_tools_toolbar_button(button);
    if (button == "cancel_button")
        cancel_tools();
}

bool scene_view_service::on_object_purchased_type(std::string_view type_name, vector2 position, vorn_tool_type tool)
{
    if (tool == vorn_tool_type::buy)
        return on_object_purchased(type_name, position);
    // Every tool other than buy places from the barn, which takes a known building type and at
    // least one of it in store. As with a purchase, true means only that the command was
    // scheduled.
    const object_info* info = framework().object_factory().get_object_info_by_type_name(type_name);
    if (!info || !framework().object_classes().is_building(*info) ||
        game().get_barn_items_count_by_type_name(type_name) < 1)
        return false;
    schedule(
        vorn_command::native("move_from_barn", {{"klass", info->type_name}, {"x", position.x}, {"y", position.y}}));
    return true;
}

void scene_view_service::activate_tool(vorn_tool_type tool)
{
    // The tools in use are cancelled whichever tool is asked for, so choosing one never adds to
    // another.
    cancel_tools();
    if (tool == vorn_tool_type::multi)
        effects().activate_multi_tool();
}

void scene_view_service::focus_on_object(const game_object& object, bool)
{
    trace("focus {} {}", object.info().type_name, object.id());
    // The centre moves at once, whatever the animation flag says.
    m_view_center = object.position;
}

void scene_view_service::focus_on_object_without_bubble(const game_object& object, bool)
{
    reset_selected_object();
    trace("focus {} {} without bubble", object.info().type_name, object.id());
    m_view_center = object.position;
}

void scene_view_service::set_field_view_center(vector2 point)
{
    const auto* renderer = framework().find_component<scene_renderer>();
    const game_object* selected = get_selected_object();
    if (!renderer || !selected || !m_bubble) {
        m_view_center = point;
        return;
    }
    // The renderer reads the view centre from this service, so the point must be taken once before
    // and once after the write. A bubble point that goes from (300, 200) to (280, 210) moves the
    // bubble by (-20, 10), which keeps its own offset.
    const vector2 before = renderer->bubble_point(*selected);
    m_view_center = point;
    m_bubble.move_by(renderer->bubble_point(*selected) - before);
}

vector2 scene_view_service::field_to_screen(vector2 point, vorn_coord_convert_mode mode) const
{
    const auto* renderer = framework().find_component<scene_renderer>();
    return renderer ? renderer->field_to_screen(point, mode) : center_of(desktop().rect());
}

vector2 scene_view_service::screen_to_field(vector2 point, vorn_coord_convert_mode mode) const
{
    const auto* renderer = framework().find_component<scene_renderer>();
    return renderer ? renderer->screen_to_field(point, mode) : vector2();
}

vector2 scene_renderer::bubble_point(const game_object& selected) const
{
    return field_to_screen(selected.get_bubble_pos(), vorn_coord_convert_mode::select);
}

game_object* scene_view_service::object_at_screen(vector2 point) const
{
    const auto* renderer = framework().find_component<scene_renderer>();
    return renderer ? renderer->object_at_screen(point) : nullptr;
}

bool scene_view_service::tap_field(vector2 point)
{
    // A window that takes the touch hides the field beneath it, and false is returned as it is for
    // a tap on empty ground.
    if (framework().windows().takes_touch_at(point))
        return false;
    game_object* object = object_at_screen(point);
    if (object)
        tap_object(*object);
    // Only whether the pointer is null is read here, since the tap may have removed the object.
    return object;
}

void scene_view_service::select_object(game_object& object)
{
    // Selecting comes first because it resets the old selection, which would destroy a bubble
    // shown before it.
    select(object);
    show_bubble(object);
}

void scene_view_service::select(const game_object& object)
{
    reset_selected_object();
    m_selected = object.id();
    // The watcher tells whether the script instance seen at selection still lives. An object whose
    // id is unchanged but whose instance was replaced is noticed this way in on_notification.
    m_selected_instance = object.scripting_object().life().watch();
}

void scene_view_service::reset_selected_object()
{
    m_selected.reset();
    m_shown_likeness.reset();
    // The member is emptied before the widget is destroyed, so anything that the destruction sets
    // off finds no bubble here.
    std::exchange(m_bubble, {}).destroy();
}

game_object* scene_view_service::get_selected_object() const
{
    // The id is resolved on each call, so the result is null both when nothing is selected and
    // when the selected object has gone.
    return m_selected ? find_object(*m_selected) : nullptr;
}

void scene_view_service::show_bubble(game_object& object)
{
    // Each showing starts with the flag raised, so a class that wants its bubble kept over changes
    // has to say so again for the new one.
    object.scripting_object().set_need_update_bubble(true);
    bubble_descriptor descriptor;
    // An object without bubble content stays selected with no bubble, and refresh_selection then
    // has nothing to rebuild for it.
    if (!object.scripting_object().fill_bubble_content(descriptor) || descriptor.lua_script_name.empty())
        return;
    auto created = framework().modules().create<bubble>(descriptor.lua_script_name);
    if (!created)
        return;

    // It belongs to the field, so it lies behind the HUD and every window.
    const widget host = m_bubble = desktop().create_child().lower();
    // The reference is taken before ownership moves to the windows, as the unique pointer is empty
    // after attach. The module gets its object id before it starts and fills its content, so both
    // steps can look the object up.
    bubble& module = *created;
    module.m_object_id = object.id();
    framework().windows().attach(host, std::move(created));
    framework().modules().start(module);
    run_hook(module.module_name(), [&] { module.set_content(); });
    // This records what the object held when the bubble was made; follow_selected_change and
    // follow_selected_state compare against it.
    m_shown_likeness = game().get_field().likeness_of(object);

    // Over the object, where the renderer puts it; without one, in the middle of the screen.
    const auto* renderer = framework().find_component<scene_renderer>();
    const vector2 over = renderer ? renderer->bubble_point(object) : center_of(desktop().rect());
    const vector2 offset = descriptor.use_offset ? descriptor.offset : vector2();
    // The size is read after the content is set, so the bubble is centred as filled. A point of
    // (400, 300), a size of 200 by 100 and an offset of (0, -40) give a position of (300, 210).
    host.set_tag(module.module_name()).set_position(over - size_of(host.rect()) / 2 + offset);
}

void scene_view_service::on_notification(const notification& event)
{
    // Another room or owner puts other objects on the field, so the selection is dropped outright
    // and no refresh is tried.
    if (event.is(events::country_room_changed) || event.is(events::country_field_owner_changed))
        reset_selected_object();
    else if (event.is(events::country_field_changed) && m_selected && m_selected_instance.expired())
        refresh_selection();
    // A bubble may lock or offer what the player's level decides: a take-back or a run again that moves the level
    // builds it anew, as a change of its object's state does.
    else if (event.is(events::country_level_changed) && m_bubble)
        refresh_selection();
    else if (event.is(events::country_state_changed) && m_bubble)
        follow_selected_state();
}

void scene_view_service::follow_selected_change()
{
    // The bubble follows what its object holds: a change that leaves the object as the bubble shows it, such as a run
    // again after a take-back that lists the object among those its command looked up, keeps the bubble, its
    // animation and its selection, whatever the object's state.
    if (game_object* selected = get_selected_object();
        selected && m_bubble && m_shown_likeness && game().get_field().holds_as(*selected, *m_shown_likeness))
        return;
    // The refresh may drop the selection or rebuild the bubble, so the object is looked up again
    // below, and a cleared likeness skips the update.
    refresh_selection();
    // A bubble that its class keeps over the change shows it from now on, as one made anew would.
    if (game_object* selected = get_selected_object(); selected && m_shown_likeness)
        game().get_field().keep_up(*selected, *m_shown_likeness);
}

void scene_view_service::follow_selected_state()
{
    // A take-back gives the object its data back without telling the field, whose listeners would send again. The
    // bubble is made anew whether or not its class keeps it over the object's changes: it was kept over a change
    // that the object no longer holds. An object that a take-back has taken off the field takes its bubble along.
    game_object* selected = get_selected_object();
    if (!selected)
        reset_selected_object();
    else if (m_shown_likeness && !game().get_field().holds_as(*selected, *m_shown_likeness))
        select_object(*selected);
}

void scene_view_service::refresh_selection()
{
    game_object* selected = get_selected_object();
    // A vanished object loses its selection, and one selected without a bubble is left as it is. A
    // bubble is rebuilt only when its class agrees through need_update_bubble, and select_object
    // then renews the instance watcher and the likeness as well.
    if (!selected)
        reset_selected_object();
    else if (m_bubble && selected->scripting_object().need_update_bubble())
        select_object(*selected);
}

} // namespace city
