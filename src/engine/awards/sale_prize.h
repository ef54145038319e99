#pragma once

#include "engine/ui/window.h"

#include <string>
#include <string_view>

namespace city {

class dialog_service;
struct object_info;

constexpr std::string_view prize_object_info_msgbox_name = "prize_object_info_msgbox";

struct prize_object_info_msgbox_params {
    const object_info* m_reward_info = nullptr;
    std::string m_sale_name;
};

/// Congratulates the player on the prize of a sale.
window show_sale_prize(const object_info& prize, std::string sale_name);

/// For scenarios: "show_sale_prize", with `type` and `sale`.
void add_sale_prize_opener(dialog_service& dialogs);

} // namespace city
