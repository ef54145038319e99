/*
 * Shows one clan level's description and picture, both taken from the parameters held by the
 * dialog.
 */
#include "neighborhood/panels/ui_neighborhood_level.h"

namespace city::neighborhood::panels {

void ui_neighborhood_level::on_init_dialog()
{
    load_content(module_name());
    child("description").set_caption(m_description);
    child("bg_image").set_texture_name(m_image_name).set_ready_progress_as_indicator();
}

} // namespace city::neighborhood::panels
