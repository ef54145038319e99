#pragma once

#include "support/types.h"

#include <optional>
#include <string_view>

namespace city {

struct vorn_quest;

constexpr std::string_view orders_dlg_name = "orders_dlg";
constexpr std::string_view not_enough_equipment_dlg_name = "not_enough_equipment_dlg";
constexpr std::string_view need_build_factory_msgbox_name = "need_build_factory_msgbox";

struct not_enough_equipment_params {
    std::optional<int> order_index;
    callback before_complete_cmd_cb; ///< Starts the completion, once the player has agreed to pay.
    callback after_complete_cmd_cb;  ///< Only held: the starter sees to it.
};

/// Either a rank or the two types.
struct need_build_factory_params {
    int order_index = 0;
    object_type_id needed_type_id = 0;
    object_type_id goto_type_id = 0;
    const vorn_quest* quest_ptr = nullptr;
};

void show_orders_dialog();
void show_not_enough_equipment_dlg(int order_index, callback before_cb, callback after_cb);
void show_need_build_factory_msgbox(
    int order_index, object_type_id needed_type_id, object_type_id goto_type_id, const vorn_quest* rank = nullptr);

} // namespace city
