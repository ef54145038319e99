#pragma once

#include <string>
#include <string_view>

namespace city {

struct object_info;

/// The small box that describes one item.
constexpr std::string_view object_info_msgbox_name = "object_info_msgbox";

struct shop_item {
    std::string name;
};

struct object_info_msgbox_params {
    const object_info* m_object_info = nullptr;
    shop_item m_shop_item;        ///< Shown when there is no object info.
    std::string m_custom_descr;   ///< An extra description, for `object_info_msgbox`.
    std::string m_custom_picture; ///< A picture of the opener's beside the item's plate, for `object_info_msgbox`.
};

} // namespace city
