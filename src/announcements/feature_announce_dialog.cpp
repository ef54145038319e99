/*
 * Draws one page for each announced feature in a spinboard and wires its button to the way to that
 * feature. The list of features, the last page reached and all travelling live in the shared
 * m_utils, which has to be filled before the pages are shown. Pages are built on demand by
 * create_cell, which picks layouts, picture, progress bar and button from the player's level and
 * the application's build. When level or experience changes, notify_callback brings the last
 * reached page up to date and has the pages built again. The spinboard counts from 0, while
 * positions here and in m_utils count from 1.
 */
#include "announcements/feature_announce_dialog.h"

#include "announcements/feature_announce_dialog_utils.h"
#include "announcements/rating_manager.h"
#include "core/string_extensions.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/game_object.h"
#include "engine/platform/browser.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/layouts.h"
#include "engine/ui/list.h"
#include "engine/ui/windows.h"
#include "support/containers.h"
#include "ui_common/title_fit.h"

namespace city::announcements {
namespace {

constexpr std::string_view log_prefix = "[ feature_announce_dialog ]";
// The rating prompt is asked for an item with this provider and event and with closing_value as
// text, and the same pair is then fired, so question and event have to stay in step.
constexpr event_name closing_event{"vorn_lumo_dialog_event", "on_close:feature_announce_dialog"};
constexpr int closing_value = 8;
/// A later page's bar keeps this share of the way to its feature filled.
constexpr double later_page_share = 0.01;
constexpr double tablet_shift = 28;
constexpr double shift = 20;

enum class page_place { left, center, right };

// The first position is tested before the last, so a single page counts as left.
page_place place_of(int position, int count)
{
    if (position == 1)
        return page_place::left;
    return position == count ? page_place::right : page_place::center;
}

std::string_view suffix_of(page_place place)
{
    switch (place) {
    case page_place::left: return "_left";
    case page_place::right: return "_right";
    case page_place::center: return "_center";
    }
    return "";
}

} // namespace

// The helper passes shared_from_this to its travel callbacks, so it has to be owned by a
// shared_ptr from the start.
feature_announce_dialog::feature_announce_dialog() : m_utils(std::make_shared<feature_announce_dialog_utils>()) {}

void feature_announce_dialog::on_init_dialog()
{
    host().set_theme_flags(theme_flag_close);
    // Both callbacks ask m_utils at the time of the call, so they can be bound before the list is
    // filled.
    bind_delegate("spinboard_delegate",
        {
            .get_cell_count = [this] { return count_of(m_utils->get_features()); },
            .create_cell = [this](const widget& spinboard, int index,
                               const rectangle& rect) { return create_cell(spinboard, index, rect); },
        });
    load_content(module_name());
    m_utils->fill_features_list();
    // Remembers what the first pages are drawn for, so that notify_callback can tell a real change
    // from other country events.
    m_drawn_progress = drawn_progress();

    const widget spinboard = find_child("spinboard");
    const widget pager = find_child("spinboard_pager");
    if (!spinboard || !pager)
        return;
    pager_widget(pager).bind(spinboard);
    // The spinboard counts pages from 0: when the third feature is the last one reached, page 2 is
    // opened. fill_features_list has left at least 1 here, so the index is not negative.
    list_widget(spinboard).set_active_page(m_utils->get_last_active_page() - 1);
}

void feature_announce_dialog::on_post_init_dialog()
{
    fit_dialog_title(view(), announce_title_fit);
}

bool feature_announce_dialog::on_end_dialog()
{
    // The event is fired only if the rating prompt exists, has an item waiting for it, and the
    // opener set emit_on_end. Every path returns true, so none of this holds the window open.
    const rating_manager* prompt = get_rating_manager();
    if (!prompt || !prompt->get_event_item(closing_event.provider, closing_event.event, to_text(closing_value)))
        return true;
    if (emit_on_end)
        framework().notify_center().fire_event(closing_event, call_async, closing_value);
    return true;
}

void feature_announce_dialog::notify_callback(const notification& event)
{
    // A refusal, a command run again or an outside change may move the level that opens a feature, or the experience
    // that the bar measures: the pages are built again, on the page that the player looks at.
    if (!event.is(events::country_state_changed) || drawn_progress() == m_drawn_progress)
        return;
    // Leaving here keeps the old m_drawn_progress, so the next country event tries again.
    const widget spinboard = find_child("spinboard");
    if (!spinboard || !find_child("spinboard_pager"))
        return;
    m_drawn_progress = drawn_progress();
    // This goes before the update, because the new cells read the last reached page. The list
    // itself is not filtered again, so the positions that buttons and m_utils hold still mean the
    // same features.
    m_utils->follow_level();
    list_widget(spinboard).update_content();
}

std::pair<int, amount> feature_announce_dialog::drawn_progress()
{
    return {game().level, game().exp};
}

// Returns an empty widget when there is no feature for the index. Otherwise the page is made from
// two layouts, one chosen by its place in the row and one by the feature's state.
widget feature_announce_dialog::create_cell(const widget& spinboard, int index, const rectangle& rect) const
{
    const auto& features = m_utils->get_features();
    if (features.empty()) {
        errlog("{} features list is empty", log_prefix);
        return {};
    }
    const int position = index + 1;
    const int count = count_of(features);
    const announced_feature* const* found = element_at(features, index);
    if (!found) {
        errlog("{} feature №{} is null", log_prefix, position);
        return {};
    }
    const announced_feature& feature = **found;
    const bool is_open = feature.level <= game().level;
    const bool is_supported = feature.mobile_build <= framework().application().build;
    const page_place place = place_of(position, count);
    // The build is judged before the level: a feature that is too new for this application asks
    // for an update even if the player's level is also too low. The branches at the end follow the
    // same order.
    const std::string_view bar = !is_supported ? "_inactive_by_update" : !is_open ? "_inactive_by_level" : "_active";

    const widget page = spinboard.create_child(rect);
    framework().json_ui_manager().build_from_resource(fmt::format("feature_announce_cell{}", suffix_of(place)), page);
    page.set_tag(fmt::format("cell_{}", feature.description_key));
    // The caption goes into "bottom_holder", which the first layout brings, so the two builds
    // cannot change places.
    framework().json_ui_manager().build_from_resource(
        fmt::format("feature_announce_cell_caption{}", bar), page.child("bottom_holder"));

    const std::string name = get_client_string(feature.description_key);
    // A key without a text is shown as the key itself, so the label is not left blank.
    page.child("feature_label").set_caption(name.empty() ? feature.description_key : name);
    page.child("exp_label").set_caption(to_text(feature.level));
    fill_picture(page, feature, position, is_open);
    fill_progress(page, feature, position);

    const bool is_last = position == count;
    if (is_open && is_supported) {
        fill_goto_button(page, feature, position);
        if (is_last)
            move_bottom_elements(page, "feature_label", "goto_button");
    } else if (!is_supported) {
        page.child("update_button").set_action([] { go_to_update_page(); });
        if (is_last)
            move_bottom_elements(page, "update_label", "update_button");
    } else {
        const widget lock = page.child("lock_label");
        // The layout's own caption is the template: its field "value" is replaced by the level at
        // which the feature opens.
        lock.set_caption(replace_fields(lock.caption(), {{"value", feature.level}}));
        if (is_last)
            move_bottom_elements(page, "feature_label", "lock_bg");
    }
    return page;
}

void feature_announce_dialog::fill_picture(
    const widget& page, const announced_feature& feature, int position, bool is_open) const
{
    std::string texture = feature.image_key;
    if (position == 1)
        texture += "_left";
    else if (position == count_of(m_utils->get_features()))
        texture += "_right";
    // The place suffix has to be on the name before the device's part is added. A middle picture
    // has no place suffix, unlike the "_center" of the cell layouts.
    texture = feature_announce_dialog_utils::get_texture_name(texture);
    const widget image = page.child("feature_image").set_texture_name(texture);
    if (is_open) {
        page.child("shewron_active").show();
        return;
    }
    // A closed feature shows the gray copy, with the coloured picture left over it or under it at
    // a tenth of its opacity.
    page.child("feature_image_gray").set_texture_name(texture);
    page.child("grayscaled").show();
    image.set_alpha(0.1);
    page.child("shewron_inactive").show();
}

// Pages after the last reached one hide the bar, and pages before it keep the bar as laid out.
// Only the last reached page measures the experience gained towards the next feature, and if no
// feature follows, its bar stays as laid out too.
void feature_announce_dialog::fill_progress(const widget& page, const announced_feature& feature, int position) const
{
    const auto& features = m_utils->get_features();
    const int last_active = m_utils->get_last_active_page();
    const int count = count_of(features);
    const widget bar = page.child("progress");
    if (position > last_active) {
        bar.hide();
        return;
    }
    if (position < last_active || last_active == count)
        return;
    const amount low = get_city_experience_for_level(feature.level);
    // position counts from 1, so as an index it names the next feature. The check above for the
    // last page keeps it inside the list.
    const double span = static_cast<double>(get_city_experience_for_level(features[position]->level) - low);
    rectangle rect = bar.rect();
    // Guards the division below when the next feature needs no more experience than this one.
    if (span <= 0) {
        bar.set_width(0);
        return;
    }
    const double current = static_cast<double>(game().exp - low);
    const double share = position == 1 ? 0 : later_page_share;
    // With 1000 for this feature, 2000 for the next and 1500 now, current is 500 and span 1000:
    // the first page fills 0.5 of the bar, a later one (500 + 0.01 * 500) / 1000 = 0.505. The
    // clamp covers experience below this feature's level or past the next one's.
    rect.width *= std::clamp((current + share * (span - current)) / span, 0.0, 1.0);
    bar.set_rect(rect);
}

void feature_announce_dialog::fill_goto_button(const widget& page, const announced_feature& feature, int position) const
{
    const widget button = page.find_child("goto_button");
    if (!button)
        return;
    // The choice is made while the page is drawn, in this order: an unfinished required building,
    // travel to another room, then the feature's buildings or scheme here. With none of them the
    // button is hidden.
    const requires_result requirements = m_utils->check_requires(&feature.get_requires());
    const bool is_here = feature.room == game().room_id;
    const bool has_scheme = !feature.scheme.empty();
    const bool has_buildings = !feature.get_main_building_tags().empty();
    const auto utils = m_utils;

    if (!requirements.is_requires_exist && requirements.required_object) {
        // Only the id is kept, because the object may be gone by the time of the press. It is
        // looked up again then, and if it is missing the windows still close.
        const object_id required = requirements.required_object->id();
        button.set_action([required] {
            framework().scene_view().cancel_tools();
            framework().windows().close_all_modals();
            if (const game_object* object = find_object(required))
                framework().scene_view().focus_on_object(*object, true);
        });
    } else if (!is_here) {
        const window self = host();
        button.set_action([utils, self, position, room = feature.room] {
            framework().scene_view().cancel_tools();
            // The travel reads the selected feature, and its start closes the saved window, so
            // both are stored before it is asked for.
            utils->save_selected_feature(position);
            utils->save_pointer_on_dialog(self);
            utils->goto_room_with_check_requires(room);
        });
    } else if (has_scheme || has_buildings) {
        button.set_action([utils, &feature, has_scheme, has_buildings] {
            framework().scene_view().cancel_tools();
            if (has_buildings)
                utils->goto_object(&feature.get_main_building_tags(), has_scheme);
            if (has_scheme)
                utils->open_scheme(feature.scheme, false);
        });
    } else {
        button.hide();
    }
}

void feature_announce_dialog::move_bottom_elements(
    const widget& page, std::string_view caption, std::string_view right) const
{
    // The right element moves and the caption widens by the same amount, so the gap between them
    // stays: on a phone a caption of 200 becomes 220 and the button goes 20 to the right. A tag
    // that the page lacks is skipped.
    const double offset = framework().device().is_tablet ? tablet_shift : shift;
    if (const widget element = page.find_child(right))
        element.move_by({offset, 0});
    if (const widget label = page.find_child(caption))
        label.set_width(label.rect().width + offset);
}

} // namespace city::announcements
