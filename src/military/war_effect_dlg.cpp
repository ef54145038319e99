/*
 * Puts the steps of the requested type into the info window before the base class builds it, and
 * closes the window when there are none.
 */
#include "military/war_effect_dlg.h"

#include "military/military_info_steps.h"

namespace city::military {
namespace {

constexpr int step_count = 4;

} // namespace

war_effect_dlg::war_effect_dlg() : info_dlg(step_count) {}

void war_effect_dlg::on_init_dialog()
{
    // The reference narrows the assignment to the parameters of the base; the rest of the dialog
    // stays as it is.
    info_dlg_params& steps = *this;
    if (dlg_type)
        steps = military_info_steps(static_cast<military_info_dlg_type>(*dlg_type));
    if (steps.m_vector_plates.empty())
        return close();
    info_dlg::on_init_dialog();
}

void war_effect_dlg::show_step_image(const widget& image, std::string_view name) const
{
    image.set_image_name(name);
}

} // namespace city::military
