#pragma once

#include "engine/ui/scriptable_widget.h"
#include "neighborhood/panels/neighborhood_popup.h"
#include "neighborhood/panels/user_table_delegate.h"
#include "neighborhood/records/neighborhood_dialogs.h"

#include <functional>
#include <optional>
#include <string_view>

namespace city::neighborhood::panels {

/// What the member table hands the tooltip before it builds.
struct ui_neighborhood_user_tooltip_params {
    std::optional<user_data> m_user_data;
    neighborhood::neighborhood_manager* m_neighborhood_manager = nullptr;
    callback m_update_callback;          ///< An action's command has ended, either way.
    callback m_on_start_action_callback; ///< An action's command is about to go.
};

/// The actions on one member beside their row: kick, hand over the leadership, make or undo a co-leader, visit.
/// Each role action asks first. It closes after any of its buttons.
class ui_neighborhood_user_tooltip final : public scriptable_widget,
                                           public ui_neighborhood_user_tooltip_params,
                                           public neighborhood_user_tooltip,
                                           public neighborhood_popup {
public:
    void set_content() override;
    void release_widget() override;

private:
    /// The gaps and starting heights that the layout's spacer widgets give.
    struct spacing {
        double section = 1;
        double buttons = 3;
        double main_insertion = 5;
        double section_insertion = 1;
    };

    void on_destroy() override;
    void read_spacing();
    double push_button(
        const widget& parent, const widget& button, double insertation_height, double widgets_vertical_shift) const;
    void update_bg_image_rects(double vertical_size) const;
    void resolve_gender_forms() const;

    void on_kick_button_action();
    void on_make_leader_button_action();
    void on_make_co_leader_button_action();
    void on_undo_co_leader_button_action();
    /// The confirmation; its OK runs `on_ok` on what the tooltip was given, after the tooltip has gone.
    void confirm(std::string_view key, std::string_view default_text, std::string_view ok_key,
        std::string_view ok_default, bool orange_ok,
        std::function<void(const ui_neighborhood_user_tooltip_params&)> on_ok);

    void visit_user() const;

    spacing m_spacing;
};

/// What the tooltip's actions do, on the parameters that it was given: they outlive it.
void change_role(const ui_neighborhood_user_tooltip_params& given, int role_id);
void kick_user(const ui_neighborhood_user_tooltip_params& given);
void error_callback(const ui_neighborhood_user_tooltip_params& given);

} // namespace city::neighborhood::panels
