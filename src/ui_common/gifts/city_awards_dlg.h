#pragma once

#include "ui_common/gifts/awards_dialog.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace city {

/// Awards in one of three views. As the window that accepts a quest, it also completes that quest.
class city_awards_dlg final : public awards_dialog {
public:
    city_awards_dlg() : awards_dialog({.layout = "city_awards_cell", .title_tag = "cell_title"}) {}

private:
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void finish_building_cell(const widget& cell, const object_info& building) override;
    bool hands_out_awards() const override { return !m_control.quest || m_control.is_accept_quest; }

    void build_normal_view();
    void build_text_view();
    void build_single_view();
    void set_title(std::initializer_list<std::string> choices) const;

    void fill_cells();
    std::vector<widget> show_fixed_cells() const;

    void complete_associated_quest() const;
};

} // namespace city
