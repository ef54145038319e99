#pragma once

#include "engine/commands/command_processor.h"
#include "engine/ui/widget.h"
#include "headless/checks/dice.h"
#include "headless/scenario/script.h"

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace city::headless {

class fake_chat_server;
class fake_server;

/// A word of a step, in quotes when it must be.
std::string as_word(const std::string& text);

/// Thinks up what a restless player and a moody server do next, as a scenario's step. It only looks at the game, so
/// the steps alone do the same again.
class random_player {
public:
    /// Of the steps that have led here, some are played again: they know the ways into the scenario's feature.
    random_player(
        dice chance, const fake_server& server, const fake_chat_server& chat, const std::vector<script_line>& history);

    std::string next_step();
    /// A step that may send a command, for a sequence of them: a tap on the windows shown, and after that command, on
    /// its record where it can (its object, the same command again). Empty when nothing can be done now.
    std::string sending_step(const wire_command* after);
    /// A travel to another room of the city that the player knows, a friend's main city or another clan's room.
    std::string travel();
    /// A change from outside any command, as the clans' chat brings it: a message of each kind that the game takes (a
    /// member who joins, leaves, is removed or has a new id, the player removed, a role, the clan's settings, a help
    /// request and the help given on one that the room holds, the clan's experience and level, a chest's progress,
    /// texts, join requests, the clan's room), with values that may be above or below those held.
    std::string outside_change();
    /// What the last step has put in place of a record that a window listed, when it has sent such a command again:
    /// "NAME with KEY=VALUE in place of RECORD". Empty otherwise.
    const std::string& unlisted() const { return m_unlisted; }
    /// A throw of the player's dice.
    std::size_t below(std::size_t limit) { return m_dice.below(limit); }
    /// The step that sends the command again: `schedule NAME KEY=VALUE...`, without what the way out has added behind
    /// a key that the command carried, which it adds again.
    static std::string command_step(const std::string& name, const command_params& params);
    /// The step that sends a command that the game has sent again as a window sends it: `try schedule ...`, without the
    /// counts that the clan's quests added on its way out, which they add again.
    static std::string send_again_step(const wire_command& command);
    /// A command that the game has sent, as its window scheduled it: without the clan quests' counts, which its way out
    /// adds. What this makes up from it starts from there, as a window's command, or the hook takes the counts again.
    static command_params as_a_window_sends(const wire_command& command);

private:
    // Each gives an empty text when it cannot be done now.
    std::string tap_button();
    std::string tap_anything();
    std::string tap_cell();
    std::string tap_object();
    std::string tap_object_of(const wire_command& command);
    std::string drag();
    std::string move_finger();
    std::string press_back();
    std::string enter_again();
    std::string send_again();
    std::string send_unlisted(const wire_command& command);
    std::string send_again_sound();
    std::string send_to_neighbour(const wire_command* command);
    std::string change_again();
    std::string change_money();
    std::string pass_time();
    std::string upset_server();
    std::string send_state();

    std::string damaged_value(const std::string& key, const std::string& value);
    std::vector<std::string> named_otherwise(const wire_command& command, const std::string& key);
    std::string forged(const std::string& name, const command_params& params);
    bool is_forged(const wire_command& command) const;

    /// Among what is shown and not behind a modal window; dead when none passes the test.
    widget pick_widget(bool (*test)(const widget&));
    std::string pick_point();

    dice m_dice;
    const fake_server& m_server;
    const fake_chat_server& m_chat;
    std::vector<std::string> m_entrances;
    std::vector<std::string> m_changes;
    bool m_is_finger_down = false;
    bool m_has_checkpoint = false;
    std::string m_unlisted;
    std::set<std::string> m_forged; ///< The commands that it has made up, by their steps.
    int m_messages = 0;             ///< Of the chat, each later than the one before.
    std::set<int> m_list_sizes;     ///< The cell counts of the lists that it has seen shown.
};

} // namespace city::headless
