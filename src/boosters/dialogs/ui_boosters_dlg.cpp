/*
 * Runs the window in which a player uses booster items of one type and watches the acceleration
 * they give. Rows are built in two steps, update_data() for the items and their counts and
 * review_rows() for the rules' verdicts, and fill_row() draws from both. A tap goes through
 * on_apply(), perhaps a warning, and activate(), which sends the command; success, like an outside
 * change, leads to on_activated(), which renews rows and progress. In between, the timer keeps the
 * countdown current and notices when the booster runs out.
 */
#include "boosters/dialogs/ui_boosters_dlg.h"

#include "boosters/boosters_events.h"
#include "boosters/boosters_texts.h"
#include "boosters/boosters_tutorial_custom_script.h"
#include "boosters/boosters_utils.h"
#include "boosters/commands/booster_activate_cmd.h"
#include "boosters/dialogs/ui_boosters_alert_dlg.h"
#include "core/string_extensions.h"
#include "core/ui_animations.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/model/rooms.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/list.h"
#include "support/containers.h"
#include "ui_common/mechanics_info.h"

namespace city::boosters {
namespace {

// Counted from 0, so this is the third listed item.
constexpr int tutorial_row = 2;
constexpr std::string_view using_booster_title = "*CityNewYear2019UsingBoosterTitle";

void show_refusal(std::string title, std::string text)
{
    framework().dialogs().show_message_box({
        .dlg_title = std::move(title),
        .dlg_text = std::move(text),
        .theme_type = lumo_dialog_theme_type::wood,
    });
}

void show_limit_reached()
{
    show_refusal(tr(using_booster_title, "Using the magic watches"),
        tr("*CityNewYear2019UsingBoosterLimitIsReached",
            "Reached maximum acceleration. To use the new magic watches, wait until the end of the current"));
}

void show_not_enough_items()
{
    show_refusal(tr("*CityNewYear2019UsingBoosterNotEnought", "Not enough magic watches"),
        tr("*CityNewYear2019UsingBoosterTryToFind", "Look for magical watches of this type in the chests"));
}

void announce_activation(const std::string& booster_class)
{
    // Windows hear of the use through this event; the quests are told separately, and the tutorial
    // only while its mode is on.
    framework().notify_center().fire_event(booster_activated, call_sync, 0);
    if (is_tutorial_mode())
        tutorial().fire_event(booster_class + ":booster_activate");
    quests_processor().fire_event("event:booster_activate");
}

void info_button_action_callback()
{
    const room_info* room = get_room_info(game().room_id);
    // Without room info the page is still looked for, under new_year_2019_boosters.
    const std::string room_tag = room ? room->baner : "new_year_2019";
    const window shown = show_mechanics_info(room_tag + "_boosters",
        {
            .default_title = "Magic watches",
            .default_captions = {"Open Christmas Chests", "Get a magic watches",
                "Use watches to speed up the work of factories"},
            .theme = lumo_dialog_theme_type::wood,
        });
    if (!shown)
        errlog("[ ui_boosters_dlg ] [ info_button_action_callback ] error: invalid mechanics_info_images");
}

/// The items of the type that the window lists, in its order: those that the object factory knows.
std::vector<const object_info*> listed_items(std::string_view type)
{
    std::vector<const object_info*> listed;
    for (const std::string& item : get_boosters(type))
        if (const object_info* info = find_info(item))
            listed.push_back(info);
    return listed;
}

// Tries the same command that a tap would send, with the factories that could be boosted at this
// moment, so the button and the command cannot follow different rules.
rule_verdict activation_verdict(const std::string& item, std::string_view type)
{
    return framework().cmd_processor().dry_run(
        create_booster_activate_cmd(item, boosters_utils::get_factories_to_boost(type)));
}

/// The tutorial points at one row's button: it is offered, and begins, only where the rules take that row's item.
bool takes_tutorial_row(const std::string& type)
{
    // This is the list that update_data() builds the rows from, so the index means the same item
    // here and in fill_row(). With fewer than three items there is no such row, and the answer is
    // false.
    const std::vector<const object_info*> listed = listed_items(type);
    const object_info* const* item = element_at(listed, tutorial_row);
    return item && activation_verdict((*item)->type_name, type).passes;
}

} // namespace

void ui_boosters_dlg::on_init_dialog()
{
    host().set_theme_flags(theme_flag_close | theme_flag_info);
    bind_delegate("spinboard_delegate",
        cells_from(
            "ui_boosters_dlg_cell", [this] { return count_of(m_rows); },
            [this](int index, const widget& cell) { fill_row(index, cell); }));
    load_content(boosters_dlg_name);
    // The methods that draw progress and send commands use m_manager without a test, so setting up
    // the window stops here when there is none.
    m_manager = boosters_utils::get_boosters_manager();
    if (!m_manager) {
        errlog("[ ui_boosters_dlg ] [ on_init_dialog ] boosters manager is nil");
        return close();
    }

    m_maximum = m_manager->get_booster_max_time_ratio_by_type(m_booster_type);
    child("max_counter").set_caption(multiplier_text(m_maximum));
    // The rows must exist before they can be reviewed. The progress is forced because m_is_active
    // starts as false: with no booster running, an unforced update would see no change and draw
    // nothing.
    update_data();
    review_rows();
    update_progress(true);
    offer_tutorial();
}

void ui_boosters_dlg::on_post_init_dialog()
{
    child("info_button").set_action(info_button_action_callback);
}

void ui_boosters_dlg::on_timer(millis tick)
{
    if (m_progress_updates.is_due(tick))
        update_progress(false);
}

void ui_boosters_dlg::notify_callback(const notification& event)
{
    // An answer that comes to another window, or to one closed since, also gives this window's button back; a
    // take-back, a command run again or an outside change may move the items and the acceleration.
    if (event.is(booster_activated) || event.is(events::country_state_changed)) {
        follow_tutorial();
        on_activated();
    } else if (event.is(events::command_processor_command_error))
        update_rows();
}

void ui_boosters_dlg::offer_tutorial()
{
    // The window asks before it starts, as the start asks again when it is played again.
    const auto takes_row = [type = m_booster_type] { return takes_tutorial_row(type); };
    if (!tutorial().check_can_start_quest(boosters_tutorial_quest_id) || !takes_row())
        return;
    // The test is passed along for later use, so it holds a copy of the booster type and not the
    // window, which may be gone by then.
    tutorial().start_tutorial_quest(boosters_tutorial_quest_id, false, true, true, takes_row);
    // Asked of the tutorial instead of assumed, since the start may not have been taken.
    m_has_offered_tutorial = tutorial().is_active_quest(boosters_tutorial_quest_id);
    follow_tutorial();
}

void ui_boosters_dlg::follow_tutorial()
{
    // The back button stays held from the tutorial's start on; a refusal that leaves the start unbegun lets it go.
    const tutorial_quest* step = tutorial().get_quest_by(boosters_tutorial_quest_id);
    dont_close_by_back_button = m_has_offered_tutorial && step && step->started;
}

void ui_boosters_dlg::update_data()
{
    // New rows carry an empty verdict, so review_rows() has to follow before they are drawn.
    m_rows.clear();
    for (const object_info* info : listed_items(m_booster_type))
        m_rows.push_back({info->type_name, info->description, info->shop_image_path,
            game().get_barn_items_count_by_type_name(info->type_name)});
}

void ui_boosters_dlg::review_rows()
{
    for (booster_row& row : m_rows)
        row.activation = activation_verdict(row.booster_class, m_booster_type);
}

void ui_boosters_dlg::update_rows()
{
    // The verdicts come first, because redrawing the list makes fill_row() read them.
    review_rows();
    list_widget(child("spinboard")).update_content();
}

void ui_boosters_dlg::fill_row(int index, const widget& cell)
{
    cell.set_tag(fmt::format("booster_cell_{}", index));
    const booster_row* row = element_at(m_rows, index);
    if (!row)
        return;
    // An item without a description is shown under its class name.
    cell.child("cell_caption").set_caption(row->description.empty() ? row->booster_class : row->description);
    cell.child("cell_image").set_image_name(row->image_name);
    cell.child("cell_counter")
        .set_caption(
            replace_field(tr("*CityNewYear2019BoosterAvailableCount", "Available: {value}"), "value", row->counter));

    const widget button = cell.child("apply_button");
    // The rules say what a tap would do: until the answer to the item's last activation has come, say, it would use a
    // second item.
    button.set_active(row->activation.passes);
    // The action keeps its own copy of the row: update_data() clears m_rows, and a reference into
    // it would dangle.
    button.set_action([this, row = *row, cell] { on_apply(row, cell); });
    // Only these two refusals have a message; after another kind of refusal a tap on the inactive
    // button shows nothing.
    button.set_unactive_action([refused = row->activation] {
        if (refused.is_refused_as(refusal_kind::limit_reached))
            show_limit_reached();
        else if (refused.is_refused_as(refusal_kind::items_short))
            show_not_enough_items();
    });
    // The new tag takes the place of apply_button, which is why activate() looks for the button
    // under both names.
    if (index == tutorial_row && tutorial().is_active_quest(boosters_tutorial_quest_id))
        button.set_tag("tutorial_apply_button");
}

void ui_boosters_dlg::update_progress(bool force)
{
    // The value is used as the time left, not as a moment: above 0 the booster is running.
    const double time_left = m_manager->get_boosters_end_time(m_booster_type);
    const bool is_running = time_left > 0;
    if (is_running)
        child("timer").set_time(time_left).show();

    // Stores the new state and hands back the old one, so the panels are redrawn only when the
    // booster starts or stops, or when forced. The countdown above is set on each call regardless.
    const bool was_running = std::exchange(m_is_active, is_running);
    if (!force && is_running == was_running)
        return;
    if (is_running)
        return show_running();
    show_not_running();
    // When the booster has just run out the rules may answer differently, for example no longer
    // refuse for the limit, so the rows are asked again.
    if (was_running)
        update_rows();
}

void ui_boosters_dlg::show_running() const
{
    const double acceleration = m_manager->get_boosters_acceleration(m_booster_type);
    const widget bar = child("progress_bar");
    if (acceleration < m_maximum) {
        // The bar runs ahead of the number, so that the weakest booster already shows.
        bar.set_image_name(ui_utils::get_texture_name("ui_boosters_progress_half"));
        // With a maximum of 5, an acceleration of 2 stands at 4 of 6.
        bar.set_range(0, m_maximum + 1).set_pos(acceleration + 2);
    } else {
        // At or above the maximum the bar is simply full: an acceleration of 6 with a maximum of 5
        // still shows 5 of 5.
        bar.set_image_name(ui_utils::get_texture_name("ui_boosters_progress_full"));
        bar.set_range(0, m_maximum).set_pos(m_maximum);
    }

    child("timer_not_work").hide();
    child("progress_text").set_caption(current_acceleration_text(acceleration));
    child("acc_image")
        .set_image_name(m_manager->get_booster_icon_by_acceleration_for_type(m_booster_type, acceleration))
        .show();
    child("acc_image_inactive_bg").hide();
}

void ui_boosters_dlg::show_not_running() const
{
    child("progress_bar").set_pos(0);
    child("timer").set_time(0).hide();
    child("timer_not_work").show();
    child("progress_text").set_caption(tr("*CityNewYear2019BoosterCurrentAccNone", "Current acceleration: none"));
    // With nothing running, the manager is asked for the picture that belongs to acceleration 0.
    child("acc_image_inactive").set_image_name(m_manager->get_booster_icon_by_acceleration_for_type(m_booster_type, 0));
    child("acc_image_inactive_bg").show();
    child("acc_image").hide();
}

void ui_boosters_dlg::on_apply(const booster_row& row, const widget& cell)
{
    // Part of the item's effect would be lost above the maximum, so the player is asked first. In
    // tutorial mode the question is left out and the item is used at once.
    if (m_manager->is_activate_booster_overflow(m_booster_type, row.booster_class) && !is_tutorial_mode())
        warn_of_overflow(row, cell);
    else
        activate(row, cell);
}

void ui_boosters_dlg::warn_of_overflow(const booster_row& row, const widget& cell)
{
    const std::string text =
        tr("*CityNewYear2019UsingBoosterRiseToLimit", "Increase final acceleration only to a possible x{value}");
    // No close callback is given, so closing the alert uses nothing. The row and the cell are
    // copied, as the list may be redrawn while the alert is open.
    const window alert = show_dialog(ui_boosters_alert_dlg::name,
        boosters_alert_params{
            .dlg_title = tr(using_booster_title, "Using the magic watch"),
            .dlg_text = replace_field(text, "value", m_maximum),
            .dlg_image = row.image_name,
            .button_text = tr("*CityOKButton", "OK"),
            .on_ok_callback = guard([this, row, cell] { activate(row, cell); }),
        });
    if (!alert)
        errlog("[ ui_boosters_dlg ] [ apply_button_action ] can't create boosters alert dialog");
}

void ui_boosters_dlg::activate(const booster_row& row, const widget& cell)
{
    // A second tap must not use a second item.
    cell.find_child("apply_button").set_active(false);
    // The tutorial's row has its button under this tag, so both names have to be tried.
    cell.find_child("tutorial_apply_button").set_active(false);
    fly_to_acceleration(row, cell);

    // The answer may come after the window has closed: the quests must hear of it either way.
    m_manager->send_booster_activate(
        row.booster_class, boosters_utils::get_factories_to_boost(m_booster_type),
        [item = row.booster_class, refresh = guard([this] { on_activated(); })] {
            // The item's name is copied and the announcement does not touch the window; only the
            // refresh is guarded.
            announce_activation(item);
            refresh();
        },
        [refresh = guard([this] { update_rows(); })] {
            // A failed command leaves the item counts alone, so the rows are only reviewed and
            // redrawn, which gives the button back if the rules still take the item.
            errlog("[ ui_boosters_dlg ] [ error_callback ] booster activate cmd completed with error");
            refresh();
        });
}

void ui_boosters_dlg::fly_to_acceleration(const booster_row& row, const widget& cell) const
{
    // The rows may have been rebuilt while the alert was open.
    if (const widget picture = cell.find_child("cell_image"))
        ui_utils::play_custom_pick_animation(
            vector2(picture.screen_rect()), center_of(child("acc_image").screen_rect()), row.image_name);
}

void ui_boosters_dlg::on_activated()
{
    // Rebuilding drops the old verdicts and update_rows() asks for new ones, so the order matters.
    // The progress is forced because a rise from x2 to x3 leaves the booster running, which an
    // unforced update would take for no change.
    update_data();
    update_rows();
    update_progress(true);
}

} // namespace city::boosters
