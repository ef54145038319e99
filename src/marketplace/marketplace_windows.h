#pragma once

#include "support/types.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace city::marketplace {

constexpr std::string_view owner_offer_dlg_name = "city_marketplace_owner_offer_dlg";
constexpr std::string_view global_offer_dlg_name = "city_marketplace_global_offer_dlg";
constexpr std::string_view publish_offer_dlg_name = "city_marketplace_publish_owner_offer_dlg";
constexpr std::string_view own_slot_name = "city_marketplace_own_slot";
constexpr std::string_view promo_dlg_name = "marketplace_promo_dlg";
constexpr std::string_view my_offer_bubble_name = "marketplace_my_offer_bubble";
constexpr std::string_view global_bubble_name = "marketplace_global_bubble";

/// A marketplace window that the scripting object refreshes while it is open.
class marketplace_window {
public:
    virtual ~marketplace_window() = default;
    virtual void update_dialog_content() = 0;
};

/// What the scripting object hands on to the global offers window.
class marketplace_global_window : public marketplace_window {
public:
    virtual void show_message_slot_already_bought() = 0;
    virtual void show_reward_barn_update_animation(std::int64_t item_id, std::string_view offer_id) = 0;
    virtual void reset_start_animation_rest() = 0;
};

struct global_offer_dlg_params {
    /// False: the player's global list; true: the offers of the player whose field is visited.
    bool m_current_freind_offers = false;
};

struct publish_offer_dlg_params {
    /// The target slot's 0-based index as text; "-1" until the opener sets it.
    std::string m_slot_index = "-1";
};

struct promo_dlg_params {
    std::int64_t quest_id = 0;
};

} // namespace city::marketplace
