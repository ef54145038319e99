/*
 * Looks up the device's default avatar texture once and gives the widget that name for both uses.
 */
#include "neighborhood/panels/neighborhood_avatars.h"

#include "core/ui_utils.h"

namespace city::neighborhood {

void show_default_avatar(const widget& image)
{
    const std::string name = ui_utils::get_texture_name("default_avatar");
    image.set_seady_progress_as_image(name).set_texture_name(name);
}

} // namespace city::neighborhood
