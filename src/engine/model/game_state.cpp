/*
 * Moves the game state between state documents and the live game through a list of handlers sorted
 * by parse order. `load` resets and then parses, while `apply_response` parses on top of what is
 * held; both then run the queued commands and announce. `save` and `save_country_node` share
 * `save_country`, which picks the handlers that write. Changes gather in two flags until
 * `announce_changes` compares the game's landmarks with those last announced and fires the events.
 */
#include "engine/model/game_state.h"

#include "engine/city_data.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/journal.h"
#include "engine/platform/effects.h"
#include "support/containers.h"

namespace city {
namespace {

void parse_country(const state_node& state)
{
    if (const state_node* country = state.get_country_node())
        game().parse(*country);
}

void parse_answer_country(const state_node& response)
{
    if (const state_node* country = response.get_country_node())
        game().parse(*country, city_game::source::answer);
}

// Serves full states and answers alike: it clears nothing itself, as the handler's `reset_data`
// does that before a full state only.
void parse_field(const state_node& state)
{
    if (const state_node* objects = state.find_in_country("field"))
        field().parse(*objects);
}

void announce(event_name event)
{
    framework().notify_center().fire_event(event, call_sync);
}

} // namespace

// The country handler owns no nodes, so it writes when an unowned node is asked for; the field
// handler then stays out and the objects are not stored.
state_service::state_service()
{
    add_handler({"country", parse_order::country, [] { game().reset(); }, parse_country, parse_answer_country,
        [](state_node& country) { game().store(country); }});
    add_handler({"field", parse_order::field, [] { field().clear(); }, parse_field, parse_field,
        [](state_node& country) { field().store(country.child("field")); }, {"field"}});
}

void state_service::add_handler(state_handler handler)
{
    // The parse loops iterate over `m_handlers`, and an insertion into a deque invalidates their
    // iterators.
    if (m_is_parsing)
        fail("state handler {} is added during a parse", handler.name);
    // `upper_bound` lands behind the handlers of equal order, which keeps registration order
    // within a group: with country, field, features held, a second field handler goes in at index
    // 2.
    const auto later = std::ranges::upper_bound(m_handlers, handler.order, {}, &state_handler::order);
    m_handlers.insert(later, std::move(handler));
}

state_node state_service::initial_state() const
{
    state_node state("state");
    for (const auto& section : framework().data().sections("state"))
        state.merge(section.content);
    return state;
}

void state_service::load(const state_node& state)
{
    // A full state is a change from outside: what shows a record that it changes follows it once all is read.
    const settling settle(game());
    // Declared after `settle`, so destroyed before it: the door's count has dropped again when the
    // settling runs its listeners.
    const journal_door door(game(), allowed_writer::full_state);
    framework().cmd_processor().forget_changes();
    m_server_nodes.clear();
    for (const state_node& node : state.get_childs_vector())
        if (node.get_name() != "country")
            m_server_nodes.push_back(node);
    parse([&] {
        // All resets run before the first parser, so no reset can wipe what another handler has
        // just read.
        for (const state_handler& handler : m_handlers)
            run_hook(handler.name, [&] { call_if_set(handler.reset_data); });
        for (const state_handler& handler : m_handlers)
            if (handler.parse_game_state)
                run_hook(handler.name, [&] { handler.parse_game_state(state); });
    });

    // The first load has nothing to compare with: against the default level 0, a game loaded at
    // level 7 would announce a level-up. The landmarks are taken before the queued commands run,
    // so a level gained by those is still announced.
    const bool is_first = !std::exchange(m_is_loaded, true);
    if (is_first)
        m_announced = current_landmarks();
    framework().cmd_processor().process_queued();
    announce_changes();
    if (is_first) {
        announce(events::initial_state_loaded);
        announce(events::initial_state_processed);
    }
    announce(events::country_make_render_after_parse_gs);
}

void state_service::apply_response(const state_node& response)
{
    // An answer is a change from outside as well: what shows a record that it changes follows it once all is read.
    const settling settle(game());
    const journal_door door(game(), allowed_writer::answer);
    // The times in an answer count from now, so those that it leaves alone must too.
    framework().cmd_processor().rebase_timers();
    parse([&] {
        for (const state_handler& handler : m_handlers)
            if (handler.parse_server_response)
                run_hook(handler.name, [&] { handler.parse_server_response(response); });
    });
    framework().cmd_processor().process_queued();
    announce_changes();
}

void state_service::parse(const callback& run_parsers)
{
    // The earlier value is put back instead of false, so a parse within a parse leaves the outer
    // one marked.
    const bool was_parsing = std::exchange(m_is_parsing, true);
    run_parsers();
    m_is_parsing = was_parsing;
    // Both flags are set whatever was read, so the next announcement includes the field's event
    // even if no object changed.
    mark_changed(true);
}

state_node state_service::save()
{
    state_node state("state");
    save_country(state.child("country"));
    for (const state_node& node : m_server_nodes)
        state.append(node);
    return state;
}

state_node state_service::held() const
{
    state_node held("held");
    for (const state_handler& handler : m_handlers)
        if (handler.hold)
            run_hook(handler.name, [&] { handler.hold(held); });
    return held;
}

state_node state_service::save_country_node(std::string_view name)
{
    state_node country("country");
    save_country(country, name);
    state_node* found = country.find(name);
    // `country` is local, so the node found is moved out of it; a name that no handler wrote gives
    // an empty node of that name.
    return found ? std::move(*found) : state_node(std::string(name));
}

void state_service::save_country(state_node& country, std::string_view node)
{
    framework().cmd_processor().rebase_timers();
    const auto owns = [node](const state_handler& handler) { return contains(handler.own_nodes, node); };
    const bool is_owned = !node.empty() && std::ranges::any_of(m_handlers, owns);
    // An empty name runs every handler that can save. "field" has an owner, so its owner alone
    // runs; for a name without an owner, those that own nothing run, and the caller picks the node
    // out of what they wrote.
    for (const state_handler& handler : m_handlers)
        if (handler.save && (node.empty() || (is_owned ? owns(handler) : handler.own_nodes.empty())))
            run_hook(handler.name, [&] { handler.save(country); });
}

void state_service::save_game()
{
    effects().save_game();
}

void state_service::mark_changed(bool is_field_changed)
{
    m_is_state_changed = true;
    // Sticky: a later call with false does not clear a field change already gathered.
    m_is_field_changed |= is_field_changed;
}

void state_service::announce_changes()
{
    // The hold is tested first, so a held call leaves the flag set and the change waits for a
    // later call.
    if (m_holds > 0 || !std::exchange(m_is_state_changed, false))
        return;
    // Flags and landmarks are all taken over before any event fires, so a change that a listener
    // marks belongs to a new round and is not lost.
    const bool is_field_changed = std::exchange(m_is_field_changed, false);
    const landmarks now = current_landmarks();
    const landmarks before = std::exchange(m_announced, now);

    field().announce_changed_objects();
    if (now.owner_id != before.owner_id)
        announce(events::country_field_owner_changed);
    if (now.room_id != before.room_id)
        announce(events::country_room_changed);
    if (now.level != before.level)
        announce(events::country_level_changed);
    // From level 4 to 6 this fires once, beside the level's own event; from 5 back to 4 only the
    // other one fires.
    if (now.level > before.level)
        announce(events::ruby_level_up);
    announce(events::country_state_changed);
    announce(events::country_game_state_changed);
    if (is_field_changed)
        announce(events::country_field_changed);
}

state_service::landmarks state_service::current_landmarks()
{
    return {game().owner_id, game().room_id, game().level};
}

} // namespace city
