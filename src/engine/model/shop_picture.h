#pragma once

#include "engine/model/object_info.h"

#include <string>

namespace city {

/// A facet of an object info: an item type that the shop shows by a small picture.
struct small_picture_info {
    explicit small_picture_info(json_view source)
        : use_shop_small_icons(source["use_shop_small_icons"].flag()),
          shop_small_image_path(source["shop_small_image_path"].text())
    {
    }

    bool use_shop_small_icons = false;
    std::string shop_small_image_path;
};

/// The picture that the shop shows of the item: its small one when it uses small icons.
inline const std::string& shop_picture(const object_info& item)
{
    const auto& small = item.facet<small_picture_info>();
    return small.use_shop_small_icons ? small.shop_small_image_path : item.shop_image_path;
}

} // namespace city
