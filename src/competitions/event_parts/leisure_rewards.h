#pragma once

#include "competitions/event_parts/event_leisure.h"
#include "engine/model/drop.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {
class game_object;
struct object_info;
} // namespace city

namespace city::event_parts {

/// The clean check of an event's leisure building: the rewards of the action's rolls, when every item that they take
/// can be taken now.
std::optional<item_amounts> check_short_requires(const drop_rolls& rolls);
/// Whether the object type's drop for the action can be had now.
bool check_conditions(std::string_view action_name, const object_info* info);

/// Competition points among a clean's rewards count times their competition's running points coefficient.
void scale_competition_points(item_amounts& rewards);

/// A clean's rewards rise over the object as tooltips, "+ " and the amount beside the type's "_popup" picture; the
/// object's own tooltips go. Each reward writes "[<log_prefix>] drop <type>".
void drop_reward_tooltips(game_object& object, const item_amounts& rewards, std::string_view log_prefix);

/// The pictures of a stage's arrival drop fly half a second later from the object of the arrived type: into the
/// storage, or, from the first item whose target icon names an event's quest on, to that event's competition button.
/// Only items whose first target icon targets the events fly. One animator serves every building of the game.
void fly_arrival_drop_later(const drop_rolls& rolls, const object_info& arrived, std::string_view log_prefix);

/// Flies reward pictures from a screen rectangle: those for the storage into the storage, then the others to the
/// competition button with that tag. One animator serves every flight of the game's event buildings.
void fly_event_rewards(const rectangle& start, const std::vector<std::string>& to_storage,
    const std::vector<std::string>& to_competition, const std::string& competition_tag);

/// An event's leisure building that is cleaned with tools: its drop can be had while the clean's rolls can be taken,
/// its competition points count with the running points coefficient, and the clean's rewards rise over it as
/// tooltips; nothing flies.
class tool_leisure : public event_leisure {
public:
    tool_leisure(event_leisure_style style, std::string_view log_prefix)
        : event_leisure(style), m_log_prefix(log_prefix)
    {
    }

    void set_rewards_after_roll(const item_amounts& rewards) override;

protected:
    bool is_drop_available() override { return check_conditions("clean", &info()); }
    void action_clean_callback() override;
    /// Gives the arrived stage's "on_replace" drop, and answers the stage; its object info missing fails with the
    /// message.
    const object_info& apply_arrival_drop(
        local_state& state, delegate_obj_info& services, std::string_view missing_info);

    std::string_view log_prefix() const { return m_log_prefix; }

private:
    std::string_view m_log_prefix;
    item_amounts m_rewards_after_roll;
};

} // namespace city::event_parts
