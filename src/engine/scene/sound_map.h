#pragma once

#include "engine/module.h"
#include "engine/scene/action.h"

#include <memory>
#include <string>
#include <string_view>

namespace city {

struct object_info;

/// The occasions for which a kind of object may have sounds of its own.
namespace sound_context {
constexpr std::string_view action = "action";
constexpr std::string_view pick_resource = "pick_resource";
constexpr std::string_view metro_style_dlg = "metro_style_dlg";
constexpr std::string_view metro_style_train = "metro_style_train";
} // namespace sound_context

/// Chooses the sounds of one superclass for one occasion, and is registered under `sound_map_name`. It keeps no state:
/// the engine makes one for each question.
class sound_map : public hosted_module {
public:
    static constexpr std::string_view kind = "sound_map";

    /// True when a sample started.
    virtual bool play(vorn_action /*action*/, const object_info& /*info*/) const { return false; }
    virtual bool play(std::string_view /*product_name*/) const { return false; }

    /// The map's abbreviation when it started the loop, else the empty text.
    virtual std::string play_loop(const object_info& /*info*/) const { return {}; }
    /// The empty text when it stopped the loop, else its argument.
    virtual std::string stop_loop(const std::string& abbreviation) const { return abbreviation; }
};

/// "sound.action.bus_station_terrain_base".
std::string sound_map_name(std::string_view context, std::string_view superclass_name);

/// Both are false when the object's superclass has no map, or its map started nothing.
bool play_action_sound(vorn_action action, const object_info& info);
bool play_pick_resource_sound(const object_info& info, std::string_view product_name);

/// The sounds of one of the engine's object windows: the loop of the object's map, or without a map the theme's
/// standard sounds. Call it from `on_show_play_sound` and `on_close_play_sound`.
class object_window_sounds {
public:
    void on_show(const object_info& info, std::string_view context = sound_context::metro_style_dlg);
    void on_close();

private:
    std::unique_ptr<sound_map> m_map;
    std::string m_abbreviation;
};

} // namespace city
