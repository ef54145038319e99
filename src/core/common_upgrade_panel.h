#pragma once

#include "core/upgrade_plates.h"
#include "engine/model/object_info.h"
#include "engine/scene/upgrade_panel.h"
#include "engine/scene/upgrade_rules.h"

namespace city {

/// What sets one upgrade panel's frame apart from the others.
struct upgrade_panel_style {
    std::string_view layout;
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
/// widget of a half is optional: "build_image_", "build_label_", "build_label_descr_" and "number_text_", each followed
/// by "before" or "after". So is "arrow_image".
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

    /// The style of plates inside "after": "exp_widget", "power_widget" and "water_widget", and any other.
    void fill_after_half_widgets(const object_info& next) const;
    void set_property_widget(std::string_view tag, const upgrade_plates::property_widget& property) const;

    /// The style of plates inside "properties": "experience", "power_consume" and "water_consume", and any other.
    /// A missing one stops the filling with an error.
    void fill_property_plates(const object_info& next) const;
    void set_property_plate(std::string_view tag, const upgrade_plates::property_plate& property) const;

private:
    void move_construction_list() const;

    upgrade_panel_style m_style;
    double m_arrow_width = 0;
};

} // namespace city
