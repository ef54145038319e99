#pragma once

#include "engine/ui/window.h"

#include <string_view>

namespace city {

class game_object;
enum class balance_composition;

constexpr std::string_view metro_style_dialog_tag = "metro_style_dlg";

/// The page with the upgrade panel and the materials.
constexpr std::string_view metro_style_upgrade_page = "apply";
/// The upgrade page without the other tabs.
constexpr std::string_view metro_style_materials_only = "materials_only";
/// A station's train window.
constexpr std::string_view metro_style_train_mode = "train";

/// A weak handle to a building window: a tab for each page of the object's type, and "apply" while it has a next stage.
///
/// Its own widgets are "you_have_label" and "metro_style_balance_widget". The upgrade page has the list
/// "construction_spinboard", whose cells are tagged with their materials' type names and hold "apply_button" and
/// "buy_button", and the buttons "apply_all_button", "buy_all_button" and "upgrade_button".
class metro_style_window : public window {
public:
    using window::window;

    /// Null once the object has left the field.
    game_object* get_object() const;
    /// Brings the title, the balance and the tab captions up to date. A page's caption is that of its tab.
    void update_dialog() const;
    void update_tab_captions() const;
    /// Which money the window's balance shows.
    void set_balance_type(balance_composition type) const;
    /// Runs when the window ends, whichever way.
    void set_end_dialog_callback(callback on_end) const;
};

/// Opens the object's window on that page, or on its first. It rebuilds the page on `events::metro_style_update`.
metro_style_window show_metro_style_dialog(const game_object& object, std::string_view mode = "");

} // namespace city
