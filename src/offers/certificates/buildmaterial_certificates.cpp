/*
 * Shows building-material certificates in two places: a promo dialog for the one a quest grants,
 * and a panel button with a pop-up that counts those the player owns. The dialog finds the
 * reward's type first, since its texts, its picture and the choice of its button depend on it. The
 * panel creates the pop-up on demand and remembers it for later presses. The pop-up takes the
 * touch capture each time it is filled and gives it back when it is tapped or destroyed.
 */
#include "offers/certificates/buildmaterial_certificates.h"

#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/offers/certificates.h"
#include "engine/offers/payments.h"
#include "engine/platform/formats.h"
#include "engine/quests/quests_processor.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/windows.h"

namespace city::offers {
namespace {

/// Label by certificate type, 10 to 100 materials.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> certificate_labels = {{
    {"label_10_buildmaterial_certificate", "buildmaterials_certificate"},
    {"label_20_buildmaterial_certificate", "buildmaterials_certificate20"},
    {"label_50_buildmaterial_certificate", "buildmaterials_certificate50"},
    {"label_100_buildmaterial_certificate", "buildmaterials_certificate100"},
}};

// An empty name gives null without asking the factory, so a dialog with no reward type skips its
// label and picture and cannot apply anything.
const object_info* find_type(std::string_view type_name)
{
    return type_name.empty() ? nullptr : framework().object_factory().get_object_info_by_type_name(type_name);
}

} // namespace

void buildmaterial_certificate_promo_dlg::on_init_dialog()
{
    host().set_theme_flags(theme_flag_none);
    load_content(certificate_promo_dlg_name);
    // Each item of the "accept" roll overwrites the one before, so the last one decides the type.
    // If the quest is not found or the roll is empty, the type stays as it was.
    if (const vorn_quest* quest = quests_processor().get_quest_by(quest_id))
        for (const vorn_reward_item& item : items_of(quest->rewards.get_drop_action_rolls("accept")))
            m_reward_type = item.type_name;
    if (const object_info* info = find_type(m_reward_type)) {
        child("buildmaterial_certificate_label").set_caption(info->description_text);
        child("buildmaterial_certificate_image")
            .set_image_name(info->shop_image_path)
            .set_ready_progress_as_indicator();
    }
    // Exactly one of the two buttons remains: apply when the certificate can be spent now,
    // otherwise OK, which only closes. This must come after the reward type is set, because the
    // check reads it.
    if (can_apply_buildmaterials_certificate()) {
        child("ok_button").hide();
        child("apply_button").set_action([this] { apply_buildmaterials_certificate(); });
    } else {
        child("apply_button").hide();
        child("ok_button").set_action([this] { close(); });
    }
}

bool buildmaterial_certificate_promo_dlg::can_apply_buildmaterials_certificate() const
{
    const object_info* info = find_type(m_reward_type);
    const amount materials = info ? info->facet<offer_item_info>().amount_of_materials : 0;
    const buildmaterial_certificates_manager* certificates = find_buildmaterial_certificates_manager();
    // The order of the tests matters: an unknown type counts as 0 materials and fails at once, and
    // the manager is tested for null before it is asked.
    return materials > 0 && certificates && certificates->has_objects_with_necessary_materials_limit(materials);
}

void buildmaterial_certificate_promo_dlg::apply_buildmaterials_certificate()
{
    // The button was chosen when the dialog was built, so the condition is tested again at the
    // press; if it no longer holds, the dialog just closes.
    if (!can_apply_buildmaterials_certificate())
        return close();
    show_apply_buildmaterials_dialog(m_reward_type);
    host().delay_destroy_dialog();
}

void city_show_buildmaterial_certificate::set_content()
{
    // A panel placed before this one keeps the pop-up; this one stays empty the first time.
    if (!std::exchange(m_is_set, true)) {
        // The exchange returns the old flag, so siblings are searched on the first call only;
        // later calls go straight to loading the content.
        for (const widget& sibling : view().get_parent().children())
            if (sibling != view() && sibling.tag() == certificate_panel_name) {
                m_popup = sibling;
                return;
            }
    }
    load_content(certificate_panel_name);
    child("buildmaterial_certificate_show_hide_button").set_action([this] { show_hide_buildmaterial_certificate(); });
}

void city_show_buildmaterial_certificate::show_hide_buildmaterial_certificate()
{
    const widget parent = view().get_parent();
    if (!m_popup) {
        m_popup = parent.find_child(certificate_bubble_name);
        // With no pop-up of that name under the parent, one is created and filled. If creation
        // fails, the remembered widget stays empty and the next press tries again.
        if (!m_popup)
            if (auto* created =
                    create_scriptable_widget<city_buildmaterial_certificate_bubble>(certificate_bubble_name, parent)) {
                framework().windows().set_capture(created->view());
                created->set_content();
                m_popup = created->view();
            }
        return;
    }
    // A remembered pop-up is refilled before it is shown, so its amounts are current and it takes
    // back the capture that its last tap released.
    if (auto* popup = m_popup.scripting_object<city_buildmaterial_certificate_bubble>())
        popup->set_content();
    m_popup.show();
    parent.raise();
}

void city_buildmaterial_certificate_bubble::set_content()
{
    // The layout is loaded once, with "bg" as the sign that it is there. Everything below runs on
    // every call, which makes this method the refresh as well.
    if (!find_child("bg"))
        load_content(certificate_bubble_name);
    child("buy_buck_button").set_action([this] { show_add_bucks_dialog(); });
    const format_service& formats = framework().formats();
    child("label_gold").set_caption(formats.format_digit_bucks_coins(game().gold));
    child("label_coins").set_caption(formats.format_digit_bucks_coins(game().coins));
    for (const auto& [label, type_name] : certificate_labels)
        child(label).set_caption(
            "x" + formats.format_digit_compact(game().get_barn_items_count_by_type_name(type_name)));
    framework().windows().set_capture(view());
}

void city_buildmaterial_certificate_bubble::show_add_bucks_dialog() const
{
    framework().dialogs().show_add_bucks_dialog();
}

void city_buildmaterial_certificate_bubble::handle_touch(const touch_event& touch)
{
    // Presses and moves are ignored, so the pop-up stays open with its capture until the finger is
    // lifted.
    if (touch.action != touch_action_release)
        return;
    // The pop-up holds the capture, so the buy button is not pressed itself: its hit zone is tested here.
    const widget button = child("buy_buck_button");
    // Subtracting the button's screen position turns the touch into the button's own coordinates:
    // a touch at (112, 55) on a button placed at (100, 40) is tested as (12, 15).
    if (button.is_in_hit_zone2(touch.get_point(0) - vector2(button.screen_rect())))
        show_add_bucks_dialog();
    framework().windows().release_capture(view());
    view().hide();
}

void city_buildmaterial_certificate_bubble::on_destroy()
{
    // A pop-up destroyed while still shown has had no tap to release the capture, so it is
    // released here.
    framework().windows().release_capture(view());
}

} // namespace city::offers
