#pragma once

#include "engine/ui/widget.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {
struct object_info;
}

/// Small things that float and fly over the desktop. They outlive their callers, so callbacks need `guard`.
namespace city::ui_utils {

struct custom_tooltip {
    std::string text;
    std::string icon; ///< Without the tablet suffix; may be empty.
};

/// Stacked upward from the screen point; each grows, drifts and fades.
void drop_custom_tooltips(const std::vector<custom_tooltip>& tooltips, vector2 point);

/// HUD buttons that stand above the open windows while pictures fly into them. A window keeps one of these, steps it
/// from its timer, and calls `put_all_back` when it ends.
class lifted_widgets {
public:
    /// For a second and a half from now.
    void lift(const widget& hud_widget);
    void step(double elapsed_seconds);
    void put_all_back();

private:
    struct record {
        widget lifted;
        widget old_parent;
        double time = 0;
    };

    std::vector<record> m_records;
};

/// A picture flies between two screen points and vanishes. Returns its widget. `side` is the picture's size, else the
/// usual one.
widget play_custom_pick_animation(
    vector2 from, vector2 to, std::string_view image_name, callback on_complete = {}, std::optional<double> side = {});
/// To the middle of a HUD widget; returns the flying picture. Without that widget nothing happens, and `on_complete`
/// is not called.
widget play_custom_pick_animation_to_desktop_icon(vector2 from, std::string_view image_name, std::string_view hud_tag,
    lifted_widgets* lifts = nullptr, callback on_complete = {}, std::optional<double> side = {});
/// The object's shop picture, to the top left corner of a HUD widget. False when either is missing.
bool play_pick_anim_for_widget(std::string_view hud_tag, vector2 from, const object_info* info);

} // namespace city::ui_utils
