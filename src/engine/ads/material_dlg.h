#pragma once

#include "engine/ui/dialog.h"

#include <optional>
#include <string>
#include <string_view>

namespace city {

class engine;
class game_object;

/// The buildsite's material dialog: a row for each material that its upgrade takes, each with the video widget
/// "material_monetization_button". Scenarios open it with `open material_dlg object=ID`.
constexpr std::string_view material_dlg_name = "material_dlg";
constexpr std::string_view material_monetization_button_name = "material_monetization_button";

/// A row's item of the shop.
struct material_shop_item {
    std::string object_type;
    std::string buy_error; ///< Empty when the material can be bought.

    const std::string& get_buy_error() const { return buy_error; }
};

/// What the dialog's buttons share.
struct material_controller {
    /// While an action of the dialog runs.
    bool lock_action_buttons = false;
    /// When set, an unavailable video shows a greyed button instead of none.
    std::optional<bool> show_disabled_monetization_button = false;
};

/// What the dialog gives each row's video widget before its `set_content`.
struct material_row_params {
    std::optional<material_shop_item> shop_item;
    object_id object = 0;
    material_controller* controller = nullptr;
    std::string parent_dialog_tag;
};

struct material_dlg_params {
    object_id object = 0;
};

class material_dlg final : public dialog, public material_dlg_params {
public:
    /// The counts of each row, and each row's video widget made anew.
    void update_dialog();
    /// The rows made anew, for the buildsite's stage as it is now.
    void fill_items_and_redraw();

private:
    void on_init_dialog() override;
    void fill_row(const widget& row, const std::string& material, amount needed) const;
    void make_video_button(const widget& row);

    material_controller m_controller;
    object_type_id m_shown_stage = 0;
};

/// The engine's windows for a city that lacks water or power; tagged as named.
namespace city_notenough_dialogs {
void show_not_enough_water_dialog();
void show_not_enough_energy_dialog();
/// The engine has a window of its own for that reason of the shop (`shop_result`): the missing coins or gold.
bool error_can_be_shown(int error);
void show_not_enough_for_shop_error(int error);
} // namespace city_notenough_dialogs

void register_material_dlg(engine& host);

} // namespace city
