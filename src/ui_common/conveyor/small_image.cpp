/*
 * Tries the "_small" variant of the shop image first and falls back to the full one when the
 * widget does not report the small name afterwards.
 */
#include "ui_common/conveyor/small_image.h"

#include "engine/model/object_info.h"

namespace city::conveyor {

void set_small_image(const widget& image, const object_info& info)
{
    const std::string small = info.shop_image_path + "_small";
    image.set_texture_name(small);
    if (image.texture_name() != small)
        image.set_texture_name(info.shop_image_path);
}

} // namespace city::conveyor
