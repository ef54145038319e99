#pragma once

#include "engine/ads/ads_service.h"
#include "engine/ads/material_dlg.h"
#include "engine/ui/barn_animation.h"
#include "engine/ui/scriptable_widget.h"
#include "support/throttle.h"

#include <optional>
#include <string>
#include <vector>

namespace city::ads {

/// In a material row of a buildsite's material dialog: a video that gives units of a material that the buildsite
/// still lacks. It shows a ready button with the units, a greyed one, or the countdown to the next video.
class material_monetization_button final : public scriptable_widget, public material_row_params {
public:
    void set_content() override;
    void update_content() override;
    void on_timer(millis tick) override;
    void on_destroy() override;
    void notify_callback(const notification& event) override;

    /// False keeps the ready button inactive: the video would finish the buildsite while the finish would refuse it,
    /// for the supply that the city lacks or a building that is not open to it yet.
    bool can_apply_material(amount material_count) const;

private:
    struct supply {
        bool has_water = true;
        bool has_power = true;
        /// The building is open to the buildsite: no quest holds it and the player has what it requires.
        bool is_open = true;
    };

    bool decide(amount& material_count, double& cooldown, bool& is_video_available);
    void show_ready(amount material_count, bool is_video_available);
    void show_countdown(double cooldown);
    void refresh_countdown();
    supply produced_building_supply() const;
    void show_notenough_dialogs() const;
    void do_show_video();
    bool show_barn_update_animation(ad_network provider_type, const std::string& widget_tag);
    void update_parent_dialog() const;
    const game_object* buildsite() const;

    std::vector<std::string> m_excluded_materials;
    std::vector<int> m_excluded_rooms{114};
    double m_countdown_end = 0;
    tick_throttle m_refresh{300};
    bool m_flies_to_storage = false;
    std::string m_parent_tag;
    std::string m_material;
    object_type_id m_buildsite_type = 0;
    std::optional<city_barn_animation_impl> m_animation;
    barn_animator_params m_animation_params;
};

} // namespace city::ads
