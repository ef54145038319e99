#pragma once

#include "engine/model/state_node.h"

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace city {

/// The groups of parsers, in the order in which they read a state. Within a group, registration order holds.
/// The clans read right after the field, so that every feature after them knows the player's clan.
enum class parse_order { country, field, clans, quests, features, late };

/// A reader and writer of part of the state document. Any member may be left out.
struct state_handler {
    std::string name;
    parse_order order = parse_order::features;
    /// Before a full state is parsed.
    callback reset_data;
    std::function<void(const state_node& state)> parse_game_state;
    /// A server's answer: it holds only what changed.
    std::function<void(const state_node& response)> parse_server_response;
    std::function<void(state_node& country)> save;
    /// The country's nodes that `save` writes, and no other handler does: one of them is saved by this handler alone,
    /// and the saving of another node leaves it out. Empty where it may write any node.
    std::vector<std::string> own_nodes;
    /// What it holds beyond what it saves, such as the records that answers and the chat bring, written as nodes
    /// beside the country's: nothing reads them back, but two games that hold the same write the same.
    std::function<void(state_node& held)> hold;
};

/// The game state in and out.
class state_service {
public:
    state_service();

    void add_handler(state_handler handler);

    /// The sample city's starting state: the "state" sections of the city data, merged.
    state_node initial_state() const;

    /// Resets, parses, and then announces the changes (engine/events.h); last, that the field is drawn anew.
    void load(const state_node& state);
    void apply_response(const state_node& response);
    /// A full state that `load` reads back, with its times relative to now. The nodes beside "country" come back as the
    /// last full state had them.
    state_node save();
    /// What the handlers hold beyond the saved state (`state_handler::hold`), to compare two games by.
    state_node held() const;
    /// The country's node of that name as `save` writes it, or an empty one. Only the handlers that own the node write
    /// it, or where none does, those that own none: the field's objects are stored only for the field's own node.
    state_node save_country_node(std::string_view name);
    /// Asks the device to store the game now (`device_effects::save_game`).
    void save_game();

    /// Changes are gathered, so that several commands of one turn make one round of notifications.
    void mark_changed(bool is_field_changed);
    void announce_changes();
    /// While one lives, the changes are gathered and not announced: the game is not whole yet, as when an answer is
    /// read beneath the commands kept, whose changes are taken back until they run again on top. What shows the state
    /// hears of it once they are on top again, never of the moment between.
    class announcements_held {
    public:
        explicit announcements_held(state_service& state) : m_state(state) { ++m_state.m_holds; }
        announcements_held(const announcements_held&) = delete;
        announcements_held& operator=(const announcements_held&) = delete;
        ~announcements_held() { --m_state.m_holds; }

    private:
        state_service& m_state;
    };

    bool is_loaded() const { return m_is_loaded; }
    bool is_parsing() const { return m_is_parsing; }

private:
    /// What has a notification of its own when it changes.
    struct landmarks {
        std::string owner_id;
        int room_id = 0;
        int level = 0;
    };

    static landmarks current_landmarks();
    void parse(const callback& run_parsers);
    /// What the handlers write: all of them, or those that write the node named (`save_country_node`).
    void save_country(state_node& country, std::string_view node = "");

    std::deque<state_handler> m_handlers;
    /// The nodes of the last full state beside "country", which the server keeps: a save hands them back unchanged.
    std::vector<state_node> m_server_nodes;
    landmarks m_announced;
    bool m_is_state_changed = false;
    bool m_is_field_changed = false;
    bool m_is_loaded = false;
    bool m_is_parsing = false;
    int m_holds = 0;
};

} // namespace city
