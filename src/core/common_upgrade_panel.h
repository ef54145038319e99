#pragma once

#include "core/upgrade_plates.h"
#include "engine/model/object_info.h"
#include "engine/scene/upgrade_panel.h"
#include "engine/scene/upgrade_rules.h"

#include <array>
#include <optional>
#include <string_view>

namespace city {

/// How a panel shows the two stages side by side.
enum class upgrade_halves {
    /// "build_image_", "build_label_", "build_label_descr_" and "number_text_", each followed by "before" or "after".
    pictures,
    /// The plates "plate_current_stage" and "plate_result_stage", each with "image", "caption" and "productivity".
    stage_plates,
};

/// On which devices the layout's "info_button" opens the panel's info window.
enum class upgrade_info_button { none, every_device, off_tablets };

/// What sets one upgrade panel's frame apart from the others.
struct upgrade_panel_style {
    std::string_view layout;
    upgrade_halves halves = upgrade_halves::pictures;
    /// A stage's picture shows the loading indicator until its texture has come.
    bool shows_loading_indicator = true;
    /// With stage plates: the next stage's plate is "plate_result_stage_consume" when it uses power or water.
    bool has_consume_plate = false;
    upgrade_info_button info_button = upgrade_info_button::none;
    bool has_caption = true;
    bool has_stage_numbers = true;
    /// On screens larger than a phone's the material list shows three cells, a little higher.
    bool moves_construction_list = false;
    bool has_arrow_label = false;
    bool sets_middle_panel = false;
    bool shows_side_frame = false;
};

/// The steps that upgrade panels share: both halves, the arrow and the caption. A panel gives its style and fills in
/// what the next stage brings:
///
///     class shed_upgrade : public common_upgrade_panel {
///     public:
///         shed_upgrade() : common_upgrade_panel({.layout = "shed_upgrade", .sets_middle_panel = true}) {}
///
///     private:
///         void fill_next_stage(const object_info& next) override
///         {
///             fill_after_half_widgets(next);
///             set_property_widget("capacity_widget", {capacity(next) - capacity(*curr_object_info), "+"});
///         }
///     };
///
/// The layout fills the top of the window (900 x 560, y from 270 to 520); the window adds the materials below. Every
/// widget of a half or a stage plate is optional, and so are "arrow_image", "arrow_label" and "info_button". A panel
/// with an info window gives its style an `info_button` and overrides `info_button_action`. At the last stage only
/// the current half is filled.
class common_upgrade_panel : public upgrade_panel {
public:
    explicit common_upgrade_panel(upgrade_panel_style style) : m_style(style) {}

    void build_from_resource() override;
    void set_caption_tab(std::string_view caption) override;
    void load_resource() override;
    void set_progress(amount count, amount total_count) override;

protected:
    virtual void fill_next_stage(const object_info& next) = 0;
    /// `suffix` is "before" or "after".
    virtual void fill_half(const object_info& stage, std::string_view suffix, std::optional<int> stage_number);
    /// With stage plates: what the stage yields, in the plate's "productivity". The layout's stays by default.
    virtual void fill_stage_productivity(const widget& /*productivity*/, const object_info& /*stage*/) {}
    /// Opens the window about the next stage.
    virtual void info_button_action(const object_info& /*next*/) {}
    /// After an error that `fill_next_stage` has logged: what it filled stays, and the info button gets no action.
    void stop_loading() { m_is_stopped = true; }

    /// With stage plates: "plate_result_stage", or its "_consume" form, for the next stage.
    widget result_stage_plate(const object_info& next) const;

    /// The style of plates inside "after": "exp_widget", "power_widget" and "water_widget", and any other.
    void fill_after_half_widgets(const object_info& next) const;
    void set_property_widget(std::string_view tag, const upgrade_plates::property_widget& property) const;
    /// The same three inside another container, under other tags: experience, power, water.
    void fill_property_widgets(
        const widget& container, const object_info& next, const std::array<std::string_view, 3>& tags) const;

    /// The style of plates inside "properties": "experience", "power_consume" and "water_consume", and any other.
    /// A missing one stops the filling with an error.
    void fill_property_plates(const object_info& next) const;
    void set_property_plate(std::string_view tag, const upgrade_plates::property_plate& property) const;

private:
    void fill_stage(const object_info& stage, std::string_view suffix, std::optional<int> stage_number);
    void fill_stage_plate(const widget& plate, const object_info& stage);
    void set_stage_picture(const widget& image, const object_info& stage) const;
    void wire_info_button(const object_info& next);
    void move_construction_list() const;

    upgrade_panel_style m_style;
    double m_arrow_width = 0;
    bool m_is_stopped = false;
};

} // namespace city
