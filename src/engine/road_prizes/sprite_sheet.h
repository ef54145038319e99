#pragma once

#include "engine/ui/widget_look.h"

#include <string_view>

namespace city {

class layout_manager;

/// The frames per second at which a sprite sheet plays.
constexpr double sprite_frames_per_second = 16;

/// What a sprite sheet draws: the frame it shows, and whether it is still running through its frames.
struct sprite_sheet_look {
    int frame = 0;
    bool playing = false;

    void describe(property_list& properties) const;
};

/// A weak handle to a "lumo_sprite_sheet": a texture of frames of which one shows at a time. It plays a run of frames
/// once, at 16 a second, and then keeps the last one; or it shows one frame.
class sprite_sheet_widget : public widget {
public:
    using self = const sprite_sheet_widget&;

    sprite_sheet_widget() = default;
    /// A widget of another type gives a dead handle, and is a fault.
    explicit sprite_sheet_widget(const widget& candidate);

    /// How many frames the sheet holds: the "sprite_sheets" configuration by texture name, 1 without one.
    int frame_count() const;
    int frame() const;
    bool playing() const;
    /// Plays `count` frames from `first`, once, from the next turn on.
    self play(int first, int count) const;
    self show_frame(int frame) const;
};

/// A new sheet of that texture in `parent`, showing its first frame.
sprite_sheet_widget create_sprite_sheet(const widget& parent, std::string_view texture);

/// A weak handle to a "lumo_proxy_image": a frame whose picture is drawn by its inner image, the child with an empty
/// tag, so that the picture can take a size of its own.
class proxy_image_widget : public widget {
public:
    using self = const proxy_image_widget&;

    proxy_image_widget() = default;
    /// A widget of another type gives a dead handle, and is a fault.
    explicit proxy_image_widget(const widget& candidate);

    widget inner() const;
    /// The inner image shows the texture.
    self set_image(std::string_view name) const;
    /// The inner image takes the proxy's width and height.
    self fit_inner() const;
};

void register_road_prizes_widgets(layout_manager& layouts);

} // namespace city
