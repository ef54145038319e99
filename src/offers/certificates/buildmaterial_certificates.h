#pragma once

#include "engine/offers/certificates.h"
#include "engine/ui/dialog.h"
#include "engine/ui/scriptable_widget.h"

#include <string>
#include <string_view>

namespace city::offers {

constexpr std::string_view certificate_promo_dlg_name = "buildmaterial_certificate_promo_dlg";
constexpr std::string_view certificate_panel_name = "city_show_buildmaterial_certificate";
constexpr std::string_view certificate_bubble_name = "city_buildmaterial_certificate_bubble";

/// Presents the certificate that a quest grants; when it can be spent at once, its apply button opens the engine's
/// window for spending it.
class buildmaterial_certificate_promo_dlg : public dialog, public certificate_promo_params {
public:
    bool can_apply_buildmaterials_certificate() const;
    void apply_buildmaterials_certificate();

private:
    void on_init_dialog() override;

    std::string m_reward_type;
};

/// A button that shows the player's money and certificates in a pop-up beside it.
class city_show_buildmaterial_certificate : public scriptable_widget {
public:
    void set_content() override;
    void show_hide_buildmaterial_certificate();

private:
    bool m_is_set = false;
    widget m_popup;
};

/// The player's tarvbucks, coins and certificates of each size. Any released tap hides it; one on its buy button
/// also opens the purchase of tarvbucks.
class city_buildmaterial_certificate_bubble : public scriptable_widget {
public:
    void set_content() override;
    void show_add_bucks_dialog() const;

private:
    void handle_touch(const touch_event& touch) override;
    void on_destroy() override;
};

} // namespace city::offers
