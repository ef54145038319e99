#pragma once

#include "engine/scene/bubble.h"
#include "engine/scene/scriptable_game_object.h"
#include "engine/ui/barn_animation.h"

#include <optional>
#include <string>

namespace city::ads {

class ad_monetization_manager;

/// The video reward cloud on the field: a premium icon over it, and a bubble that offers a video for its reward.
class monetization_cloud final : public vorn_city_object_base {
public:
    bool is_need_transform_render_for_status() override { return true; }
    bool is_need_reload_status_texture() override { return true; }
    bool is_can_load_status_texture_on_friend_field() override { return false; }
    bool is_passive() override { return false; }
    std::string get_status_image_path(int subobject) override;
    bool fill_bubble_content(bubble_descriptor& bubble) override;
    bool need_update_bubble() override { return false; }

    /// Plays the reward's flight from the cloud.
    callback get_video_click_succes_callback();
    void on_video_click_succes_callback();
    ad_monetization_manager* get_ad_monetization_manager() const;
    /// 1 phone, 2 phone with a dense screen, 3 tablet, 4 tablet with a dense screen.
    static int get_offset_id();

private:
    void init_barn_animator();
};

/// The one reward flight of all clouds, with its parameters; a component of the game.
struct monetization_cloud_animator {
    std::optional<city_barn_animation_impl> animation;
    barn_animator_params params;
};

/// Grows open, invites to watch a video, and starts it; the reward flies once the reward command has completed.
class monetization_cloud_bubble final : public bubble {
public:
    void set_content() override;
    void on_timer(millis tick) override;
    bool need_draw_default_back() const override { return false; }
    bool not_show_after_close() const { return false; }
    bool was_watch_video() const { return m_watched; }
    bool was_error_or_skip_video() const { return m_failed_or_skipped; }

private:
    void do_video_pick();
    void on_complete();
    void on_error();
    void on_skip();
    void close_bubble() const;
    static void resume_ad_mechanics();
    /// The cloud under the bubble, and the ad manager as the cloud reaches it.
    monetization_cloud* cloud() const;
    ad_monetization_manager* manager() const;

    static constexpr double opening_seconds = 0.3;
    static constexpr double fade_seconds = 0.1;

    double m_elapsed = 0;
    bool m_is_opening = true;
    double m_start_width = 0;
    double m_end_width = 0;
    bool m_watched = false;
    bool m_failed_or_skipped = false;
    std::optional<millis> m_previous_tick;
};

} // namespace city::ads
