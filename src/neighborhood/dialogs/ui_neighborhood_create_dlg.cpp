/*
 * Runs the form that founds a clan or edits the player's own. on_init_dialog() settles which of
 * the two it is, copies the own clan into m_record for editing and wires the controls;
 * on_post_init_dialog() then fills them. A press builds a record from the form, which goes to the
 * manager whole for a creation or as a patch for a save, with the form locked until an answer
 * comes. In edit mode m_record is also the baseline by which follow_clan() tells the player's
 * changes from the clan's.
 */
#include "neighborhood/dialogs/ui_neighborhood_create_dlg.h"

#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/platform/emoji.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/edit.h"
#include "engine/ui/scriptable_widget.h"
#include "neighborhood/chat/censure_filter.h"
#include "neighborhood/commands/neighborhood_commands.h"
#include "neighborhood/core/neighborhood_events.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/dialogs/neighborhood_emblem.h"
#include "neighborhood/panels/neighborhood_popup.h"

namespace city::neighborhood::dialogs {
namespace {

constexpr std::string_view emblem_tag = "editable_neighborhood_emblem_widget";
/// How a field that takes no typing is drawn.
constexpr double dimmed_alpha = 0.5;

constexpr level_stepper::layout stepper_layout = {
    .value_label = "min_level_label",
    .inc_touch = "inc_min_level_touch_widget",
    .dec_touch = "dec_min_level_touch_widget",
    .inc_widget = "inc_min_level_widget",
    .dec_widget = "dec_min_level_widget",
    .inc_background = "inc_button_bg",
    .dec_background = "dec_button_bg",
};

// Applied to the name and the description when build_record() reads them. The censor works on text
// that has already passed the neighborhood filter, so the record can hold other words than the
// field shows.
std::string filtered(std::string_view text)
{
    return censure_filter::censure(neighborhood_utils::get_filtered_neighborhood_text(text));
}

std::vector<neighborhood_type_entry> type_entries()
{
    return {{public_, tr("*CityNeighborhoodTypePublic", "Public")},
        {by_request, tr("*CityNeighborhoodTypeByRequest", "By Request")},
        {private_, tr("*CityNeighborhoodTypePrivate", "Private")}};
}

} // namespace

void ui_neighborhood_create_dlg::on_init_dialog()
{
    m_manager = m_neighborhood_manager;
    if (!m_manager) {
        errlog("[ui_neighborhood_create_dlg] m_neighborhood_manager is nil");
        return close();
    }
    bind_action("on_create_button_action", [this] { on_create_button_action(); });
    bind_action("on_save_button_action", [this] { on_save_button_action(); });
    bind_action("on_cancel_button_action", [this] { close(); });
    load_content(neighborhood::ui_neighborhood_create_dlg);
    child("create_button").set_unactive_action([this] { on_create_button_unactive_action(); });
    // An inactive save does nothing.
    child("save_button").set_unactive_action([] {});

    // Being opened for editing is not enough: the manager must also let the player edit. If it
    // does not, the window becomes a creation form and m_record stays empty.
    m_edit_mode = m_param_dlg_edit_mode && m_manager->is_neighborhood_editable(nullptr);
    if (m_edit_mode)
        m_record = m_manager->get_own_neighborhood();
    child("create_button").set_visible(!m_edit_mode);
    child("cancel_button").set_visible(m_edit_mode);
    child("save_button").set_visible(m_edit_mode);
    child("name_edit").set_disabled(m_edit_mode);

    // An edited clan passes its country on even when it has none set, while a new clan passes
    // nullopt, so the country list can tell the two cases apart.
    const bool has_record = neighborhood_manager::is_neighborhood_valid(&m_record);
    m_countries.init(view(), *m_manager, has_record ? std::optional(m_record.country.value_or("")) : std::nullopt);
    prepare_form();
}

// Wires the controls before on_post_init_dialog() puts values into them. The stepper has to be
// made here, because both fill functions dereference m_min_level without a check.
void ui_neighborhood_create_dlg::prepare_form()
{
    const std::string price = framework().formats().format_digit_grouping(m_manager->get_create_price());
    child("create_button_label")
        .set_caption(replace_fields(
            tr("*CityNeighborhoodCreateButtonText", "Create for {coins_icon} {value}"), {{"value", price}}));

    // An edit of either field reruns the button check, though the name alone decides it. A limit
    // of 0 or less sets no maximum on the field.
    const auto watch = [this](std::string_view tag, int max_length) {
        const edit_widget field(child(tag));
        if (max_length > 0)
            field.set_max_length(max_length);
        field.set_text_changed_callback([this](const std::string&) { update_buttons(); });
    };
    watch("name_edit", m_manager->get_name_max_length());
    watch("description_edit", m_manager->get_description_max_length());

    m_min_level.emplace(m_manager->get_required_level(), m_manager->get_search_max_of_min_level());
    m_min_level->attach(view(), stepper_layout);

    choose_start_emblem();
    if (neighborhood_emblem* model = get_neighborhood_emblem())
        model->build_widget(child(emblem_tag), m_emblem, emblem_tag);
    update_unique_alert();

    child("edit_emblem_button").set_action([this] { open_emblem_editor(); });
    child("neighborhood_type_button").set_action([this] { on_edit_type_button_pressed(); });
    child("find_tool_close_button_btn").set_action([this] { m_countries.clear_search(); });
}

// The choice rests on whether the player has a clan, not on m_edit_mode. With neither a clan nor
// an emblem model, m_emblem stays as it was.
void ui_neighborhood_create_dlg::choose_start_emblem()
{
    if (m_manager->has_own_neighborhood()) {
        m_emblem = m_manager->get_own_neighborhood().emblem;
        host().set_caption(tr("*CityCorrectNeighborhood", "Change state"));
    } else if (neighborhood_emblem* model = get_neighborhood_emblem()) {
        m_emblem = model->get_random_emblem_info();
    }
}

void ui_neighborhood_create_dlg::on_post_init_dialog()
{
    const edit_widget name(child("name_edit"));
    name.set_disabled(m_edit_mode);
    if (m_edit_mode)
        name.remove_focus();
    child("name_edit_bg").set_alpha(m_edit_mode ? dimmed_alpha : 1);
    if (neighborhood_manager::is_neighborhood_valid(&m_record))
        fill_edit_form();
    else
        fill_create_form();
}

void ui_neighborhood_create_dlg::fill_create_form()
{
    child("description_edit").set_caption("");
    child("neighborhood_unableedit_label").show();
    child("neighborhood_comment_label")
        .set_caption(tr("*CityNeighborhoodNameExistComment", "Name can not be changed after creating"));
    // The -1 keeps the equality check in set_neighborhood_type() from returning early.
    // m_access_type starts as public_, so without the reset the call below would change nothing
    // and leave the label unwritten.
    m_access_type = -1;
    set_neighborhood_type(public_);
    m_min_level->set_level(m_manager->get_required_level());
    if (neighborhood_emblem* model = get_neighborhood_emblem()) {
        // prepare_form() has already chosen and drawn an emblem. This chooses again, which for a
        // player without a clan is a new random draw, so the widget has to be redrawn to match
        // m_emblem.
        model->reset_emblem_info(m_emblem);
        choose_start_emblem();
        redraw_emblem();
    }
    m_countries.select_start_country(true);
}

// Puts m_record into the controls, so that form and baseline agree at the start. follow_clan()
// relies on this: a control that still equals m_record counts as untouched.
void ui_neighborhood_create_dlg::fill_edit_form()
{
    child("name_edit").set_caption(m_record.name);
    child("description_edit").set_caption(m_record.description);
    m_min_level->set_level(m_record.level);
    m_access_type = -1;
    set_neighborhood_type(m_record.access_type);
    m_countries.select(m_record.country.value_or(""), true);
    m_emblem = m_record.emblem;
    child("neighborhood_unableedit_label").hide();
    redraw_emblem();
}

// Weighs three values for a field: the baseline in m_record, the clan as it stands and what the
// form shows. With a baseline level of 10 and the clan now at 15, a stepper still on 10 moves to
// 15 and the baseline goes with it. A stepper that the player has put on 12 stays there, and the
// baseline stays 10. The name takes no part, since it is fixed after creation.
void ui_neighborhood_create_dlg::follow_clan()
{
    if (!m_edit_mode)
        return;
    // The form follows the clan that it edits, whether or not the player is still in it: removed from the clan, he
    // keeps the form as the clan stood, and a take-back beneath the removal still reaches it.
    const shared_neighborhood held = m_manager->get_neighborhood_info(m_record.id, true);
    // With no held clan there is nothing to compare. An equal one is the cheap way out, as
    // notify_callback() calls this for both of its events without knowing what changed.
    if (!held || *held == m_record)
        return;
    const neighborhood_info& now = *held;
    // A field follows only where the clan's value changed, and only while it still shows the clan as the form last
    // took it; what the player changed keeps that earlier value to compare with, so his own save, taken back, leaves
    // his values in the form. A value that stayed is not set again: the type label keeps the words of the player's
    // pick in the bubble, and nothing is redrawn or centred anew.
    const widget description = child("description_edit");
    if (now.description != m_record.description && description.caption() == m_record.description) {
        description.set_caption(now.description);
        m_record.description = now.description;
    }
    if (now.level != m_record.level && m_min_level->level() == m_record.level) {
        m_min_level->set_level(now.level);
        // The baseline moves only along with the stepper. Say the player saves 12 over a baseline
        // of 10: if the baseline became 12 as well, taking that save back to 10 would pull his
        // stepper down to 10.
        m_record.level = now.level;
    }
    if (now.access_type != m_record.access_type && m_access_type == m_record.access_type) {
        m_access_type = -1;
        set_neighborhood_type(now.access_type);
        m_record.access_type = now.access_type;
    }
    // A missing country and an empty one compare as equal here, so a change from one to the other
    // moves nothing.
    if (now.country.value_or("") != m_record.country.value_or("") &&
        m_countries.selected() == m_record.country.value_or("")) {
        m_countries.select(now.country.value_or(""), true);
        m_record.country = now.country;
    }
    if (now.emblem != m_record.emblem && m_emblem == m_record.emblem) {
        m_emblem = now.emblem;
        redraw_emblem();
        m_record.emblem = now.emblem;
    }
}

void ui_neighborhood_create_dlg::notify_callback(const notification& event)
{
    if (event.is(city::events::country_game_state_changed) || event.is(events::on_neighborhood_changed))
        follow_clan();
}

void ui_neighborhood_create_dlg::redraw_emblem() const
{
    if (emblem_model_service* model = emblem_model())
        model->update_widget(child(emblem_tag), m_emblem);
}

// Without an emblem model the alert is hidden. The emblem editor also triggers this when it ends,
// because items looked at there can change the answer.
void ui_neighborhood_create_dlg::update_unique_alert() const
{
    const emblem_model_service* model = emblem_model();
    child("uniq_emblem_item_alert").set_visible(model && model->is_exists_unique_emblem_item_for_show());
}

// Measures the text after the neighborhood filter but before the censor, by emoji::len() and not
// by the string's size in bytes. The minimum itself passes: with a minimum of 3, a length of 3 is
// valid and 2 is not.
bool ui_neighborhood_create_dlg::is_name_valid() const
{
    const std::string name = neighborhood_utils::get_filtered_neighborhood_text(child("name_edit").caption());
    return emoji::len(name) >= m_manager->get_name_min_length();
}

// An inactive create button still answers a press: it goes to on_create_button_unactive_action(),
// which tells the player the minimum length.
void ui_neighborhood_create_dlg::update_buttons() const
{
    const bool valid = is_name_valid();
    child("create_button").set_active(valid);
    child("save_button").set_active(valid);
}

// Wraps at both ends: a value below public_ becomes private_, and one above private_ becomes
// public_. A type equal to the current one leaves the label alone. A new type is stored even when
// the manager has no name for it, and then the label keeps its old words.
void ui_neighborhood_create_dlg::set_neighborhood_type(int type)
{
    if (type < public_)
        type = private_;
    else if (type > private_)
        type = public_;
    if (type == m_access_type)
        return;
    m_access_type = type;
    if (const std::string* name = m_manager->get_neighborhood_type_name(type))
        child("neighborhood_type_label").set_caption(*name);
}

void ui_neighborhood_create_dlg::on_change_type(const neighborhood_type_entry* entry)
{
    if (!entry)
        return errlog("[on_change_type] wrong data");
    set_neighborhood_type(entry->index);
    // Written after set_neighborhood_type(), which uses the manager's name for the type or returns
    // early when the same type is picked. Either way the label ends up with the words of the
    // bubble's entry.
    child("neighborhood_type_label").set_caption(entry->text);
}

void ui_neighborhood_create_dlg::on_edit_type_button_pressed()
{
    const widget anchor = find_child("type_menu_icon");
    if (!anchor)
        return errlog("[ui_neighborhood_create_dlg] widget_to_stick is nil");
    scriptable_widget* bubble = create_scriptable_widget(ui_neighborhood_select_type_bubble, view());
    auto* params = bubble ? bubble->view().scripting_object<ui_neighborhood_select_type_params>() : nullptr;
    // A bubble without params cannot be filled. It has to be destroyed here, because m_type_bubble
    // is not set yet and the form holds no other handle to it.
    if (!params) {
        if (bubble)
            bubble->view().destroy();
        return errlog("[ui_neighborhood_create_dlg] failed to create ui_neighborhood_select_type_bubble widget");
    }
    params->m_current_index = m_access_type;
    params->m_full_lang_table = type_entries();
    params->m_on_change_callback = [this](const neighborhood_type_entry& entry) { on_change_type(&entry); };
    bubble->set_content();

    m_type_bubble = bubble->view();
    // Screen positions become positions within the view by taking off its origin. The bubble's
    // right edge then meets the icon's left edge, and their middles line up. An icon at x 300, y
    // 200 with height 20, a view at 50, 40 and a bubble of 120 by 100 give x = 300 - 50 - 120 =
    // 130 and y = 200 - 40 + (20 - 100) / 2 = 120.
    const rectangle icon = anchor.screen_rect();
    const rectangle origin = view().screen_rect();
    const rectangle size = m_type_bubble.rect();
    m_type_bubble.set_position({icon.x - origin.x - size.width, icon.y - origin.y + (icon.height - size.height) / 2});
}

void ui_neighborhood_create_dlg::handle_touch(const touch_event& touch)
{
    release_popup_on_press_outside(touch, m_type_bubble);
}

// The editor hands its emblem back through the first callback, so m_emblem keeps its value if the
// player leaves without saving. The alert has a callback of its own, since merely viewing an item
// there can change it.
void ui_neighborhood_create_dlg::open_emblem_editor()
{
    hide_keyboard();
    show_dialog(ui_neighborhood_edit_emblem,
        ui_neighborhood_edit_emblem_params{.neighborhood_emblem_info = m_emblem,
            .complete_callback = guard([this](const emblem_info& edited) {
                m_emblem = edited;
                redraw_emblem();
            }),
            .update_uniq_emblem_item_alert = guard([this] { update_unique_alert(); })});
}

// Reads the form without changing it. An empty name is the one thing that yields no record; the
// minimum length is enforced by the inactive buttons and not here. The id is set in edit mode
// alone, where the save needs it for its patch.
std::optional<neighborhood_info> ui_neighborhood_create_dlg::build_record() const
{
    const std::string raw_name = child("name_edit").caption();
    if (raw_name.empty())
        return std::nullopt;
    neighborhood_info record;
    record.name = filtered(raw_name);
    record.description = filtered(child("description_edit").caption());
    record.emblem = m_emblem;
    record.level = m_min_level ? m_min_level->level() : 0;
    record.access_type = m_access_type;
    record.country = m_countries.selected();
    if (m_edit_mode)
        record.id = m_record.id;
    return record;
}

void ui_neighborhood_create_dlg::on_create_button_action()
{
    const std::optional<neighborhood_info> record = build_record();
    if (!record)
        return;
    // The creation's own rules say whether it goes: a form that checked for itself could offer what they refuse.
    if (const rule_verdict verdict = neighborhood_commands::ask_create_rules(*record); !verdict) {
        // A lack of coins opens the dialog for it, while other refusals go to the log. In both
        // cases nothing is sent and the form stays unlocked for another try.
        if (verdict.is_refused_as(refusal_kind::money_short))
            framework().dialogs().show_show_not_enough_bucks_dialog(shop_result_need_more_coins);
        else
            conlog("[ui_neighborhood_create_dlg] {}", verdict.reason);
        return;
    }
    lock_interface(true);
    m_manager->create_neighborhood(&*record, guard([this] {
        lock_interface(false);
        call_if_set(m_create_complete_callback);
        close();
    }),
        guard([this] { on_command_failed(); }));
}

void ui_neighborhood_create_dlg::on_create_button_unactive_action() const
{
    const std::string minimum = to_text(m_manager->get_name_min_length());
    framework().dialogs().show_message_box({.type = message_box_plain,
        .dlg_title = tr("*CityWarning", "Warning!"),
        .dlg_text = replace_fields(
            tr("*CityNeighborhoodNameIsNotValid", "The name of the State should not be less than {value} characters."),
            {{"value", minimum}}),
        .button_text = tr("*CityOKButton", "OK")});
}

void ui_neighborhood_create_dlg::on_save_button_action()
{
    const std::optional<neighborhood_info> record = build_record();
    if (!record)
        return;
    // The patch carries no name, as the name cannot change after creation. The other fields go in
    // whether or not the player touched them.
    neighborhood_patch change{.id = record->id};
    change.description = record->description;
    change.level = record->level;
    change.access_type = record->access_type;
    change.country = record->country;
    change.emblem = record->emblem;
    lock_interface(true);
    m_manager->change_neighborhood(&change, guard([this] {
        lock_interface(false);
        call_if_set(m_change_complete_callback);
        close();
    }),
        guard([this] { on_command_failed(); }));
}

// The shared failure path of creating and saving. It unlocks the form without clearing it, so the
// player can press again with the same values.
void ui_neighborhood_create_dlg::on_command_failed()
{
    lock_interface(false);
    neighborhood_utils::show_internet_connection_lost_tooltip();
}

void ui_neighborhood_create_dlg::lock_interface(bool lock)
{
    m_lock = lock && !m_lock;
    const edit_widget name(child("name_edit"));
    const edit_widget description(child("description_edit"));
    child("create_button").set_visible(!m_lock && !m_edit_mode);
    child("check_label").set_visible(m_lock);
    child("check_circular_progress").set_visible(m_lock);
    if (m_lock) {
        name.remove_focus();
        description.remove_focus();
    }
    // Unlocking must not free the name in edit mode, so m_edit_mode is asked along with m_lock.
    // The create button above stays hidden in edit mode by the same test.
    name.set_disabled(m_lock || m_edit_mode);
    description.set_disabled(m_lock);
    child("edit_emblem_button").set_active(!m_lock);
    child("neighborhood_type_button").set_active(!m_lock);
    child("min_level_label").set_disabled(m_lock);
}

// The stepper is made in prepare_form(), so a tick before that, or in a window whose init returned
// early, finds none.
void ui_neighborhood_create_dlg::on_timer(millis tick)
{
    if (m_min_level)
        m_min_level->on_timer(tick);
}

void ui_neighborhood_create_dlg::end_dialog()
{
    for (const std::string_view tag : {"search_editor", "name_edit", "description_edit"})
        ui_utils::close_edit_widget(view(), tag);
}

} // namespace city::neighborhood::dialogs
