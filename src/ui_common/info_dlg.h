#pragma once

#include "engine/ui/dialog.h"
#include "ui_common/info_dlg_params.h"

#include <string_view>

namespace city {

class command_params;

/// Explains a feature in pictured steps. It knows no feature: the opener supplies the texts and pictures.
class info_dlg : public dialog, public info_dlg_params {
public:
    explicit info_dlg(int cell_count) : m_cell_count(cell_count) {}

protected:
    void on_init_dialog() override;

private:
    dialog_init_arg get_dialog_init_arg() override;
    virtual void show_step_image(const widget& image, std::string_view name) const;

    void fill_cell(int number);
    widget cell_part(std::string_view prefix, int number) const;

    int m_cell_count;
};

/// The opener for scenarios: a `title`, and a `step` for each caption.
void show_step_info(const command_params& arguments);

} // namespace city
