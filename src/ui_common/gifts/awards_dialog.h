#pragma once

#include "engine/awards/awards.h"
#include "engine/ui/dialog.h"
#include "ui_common/reward_flight.h"

#include <string_view>
#include <vector>

namespace city {

/// A window that shows its controller's awards in cells, and flies them into the storage when it closes.
class awards_dialog : public dialog, public awards_window_params {
protected:
    struct cell_style {
        std::string_view layout;
        std::string_view title_tag;
    };

    explicit awards_dialog(cell_style style) : m_style(style) {}

    const std::vector<award>& awards() const { return m_control.awards_to_show_final; }
    int award_count() const;

    list_delegate spinboard_delegate();
    void fill_cell_content(const widget& cell, int index);
    static void set_texture(const widget& image, const object_info& info, int index);
    void bind_share_button();

private:
    /// What the window adds to the cell of a building.
    virtual void finish_building_cell(const widget& cell, const object_info& building) = 0;
    virtual bool hands_out_awards() const { return true; }

    bool on_end_dialog() final { return !show_barn_update_animation(); }

    widget show_award_kind(const widget& cell, const award& shown, const object_info* info);
    bool show_barn_update_animation();

    cell_style m_style;
    reward_flight m_flight{*this, {.disable_dialog = true, .disable_button = true}};
};

} // namespace city
