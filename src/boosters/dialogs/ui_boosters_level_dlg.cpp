/*
 * Runs the window that sells the acceleration levels of one booster item. At the start it reads
 * the item, its event and its levels, sorting the levels into plain rows and a force level for the
 * buy-max button; a failure there closes the window. review_levels() then asks the command's own
 * rules which positions can be sold, and rows and button follow m_offered. A purchase passes a
 * money check and, where gold is spent, a confirmation before send_purchase() sends it. The timer
 * follows the running booster and closes the window when the event ends.
 */
#include "boosters/dialogs/ui_boosters_level_dlg.h"

#include "boosters/boosters_events.h"
#include "boosters/boosters_utils.h"
#include "boosters/commands/booster_level_activate_cmd.h"
#include "boosters/dialogs/booster_level_row.h"
#include "core/string_extensions.h"
#include "core/ui_dialogs.h"
#include "core/ui_utils.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/list.h"
#include "engine/ui/windows.h"
#include "support/containers.h"

namespace city::boosters {
namespace {

constexpr std::string_view init_log = "[ ui_boosters_level_dlg ] [ on_init_dialog ] ";

/// When it answers false it has told the player.
bool check_money(const booster_level& level)
{
    dialog_service& dialogs = framework().dialogs();
    // Gold is asked about first, and coins only if the gold suffices, so a player short of both is
    // told of one at a time.
    return dialogs.check_enough_bucks(shop_result_need_more_gold, level.gold_price) &&
        dialogs.check_enough_bucks(shop_result_need_more_coins, level.coins_price);
}

// Answers whether the window was open, so that on_timer() can go on to another tag when it was
// not.
bool close_window(std::string_view tag)
{
    const window open = framework().windows().find_window(tag);
    const bool was_open = static_cast<bool>(open);
    open.end_dialog();
    return was_open;
}

} // namespace

void ui_boosters_level_dlg::on_init_dialog()
{
    try {
        // The item has to be read first: the event's name and the levels are both taken from it.
        // Each failure raised in this block ends in the same log line and a closed window.
        read_item();
        read_event_time();
        read_levels();
        host().set_theme_flags(theme_flag_close);
        bind_delegate("spinboard_delegate",
            cells_from(
                "ui_boosters_level_dlg_cell", [this] { return count_of(m_plain_levels); },
                [this](int index, const widget& cell) { fill_row(index, cell); }));
        if (!load_content(boosters_level_dlg_name))
            fail("can't load content");
    } catch (const error& failure) {
        errlog("{}{}", init_log, failure.what());
        return close();
    }

    // Must come before the button is filled, since is_offered() reads what this stores.
    review_levels();
    fill_buy_max_button();
    if (m_config) {
        host().set_caption(get_client_string(m_config->levels_title));
        child("dialog_description").set_caption(get_client_string(m_config->levels_description));
    }
}

void ui_boosters_level_dlg::on_post_init_dialog()
{
    const widget bevel = find_child("dialog_title_bevel");
    const widget caption = find_child("dialog_title_caption");
    const widget rects = find_child("dialog_title_bevel_rects");
    if (!bevel || !caption || !rects)
        return errlog("[ ui_boosters_level_dlg ] [ on_post_init_dialog ] can't find the title widgets");
    const rectangle place = rects.rect();
    // Keeps the caption's distance from the bevel's left edge and repeats it on the right. With an
    // inset of 20 and a place at x 5 with width 200, the caption starts at 25 and is 160 wide.
    const double inset = caption.rect().x - bevel.rect().x;
    bevel.set_position({place.x, bevel.rect().y}).set_width(place.width);
    caption.set_position({place.x + inset, caption.rect().y}).set_width(place.width - 2 * inset);
}

void ui_boosters_level_dlg::read_item()
{
    if (booster_typename.empty())
        fail("booster type name is nil or empty");
    m_manager = boosters_utils::get_boosters_manager();
    if (!m_manager)
        fail("boosters manager is nil");
    m_info = boosters_utils::find_item_info(booster_typename);
    if (!m_info)
        fail("can't get booster info with type name {}", booster_typename);
    m_item = &m_info->facet<booster_item>();
    if (m_item->booster_type.empty())
        fail("can't get booster type from info with type name {}", booster_typename);
    // May stay null: the window then opens without the configured title and description, and each
    // use of the config tests for it.
    m_config = boosters_utils::get_booster_config(m_item->booster_type);
}

void ui_boosters_level_dlg::read_event_time()
{
    // Without the event m_event_time stays unset, and has_event_ended() then answers false, so the
    // window does not close by itself.
    const vorn_quest_event* event = quests_processor().get_event_by_name(m_item->booster_active_quest);
    if (event && event->quest_event_base)
        m_event_time = quest_api::get_quest_remaining_time(*event->quest_event_base);
    else
        conlog("{}can't get event with name \"{}\"", init_log, m_item->booster_active_quest);
}

void ui_boosters_level_dlg::read_levels()
{
    if (m_item->booster_levels.empty())
        fail("can't get booster levels from info with type name {}", booster_typename);
    m_maximum = m_manager->get_booster_max_time_ratio_by_typename(booster_typename);
    // A position counts in the item's full list, as the command expects, while a row's index
    // counts plain levels only. If position 2 of four is the force level, m_plain_levels holds 0,
    // 1 and 3, and row 2 sells position 3.
    for (int position = 0; position < count_of(m_item->booster_levels); ++position) {
        // Of several force levels the last one stays; finding an earlier one only causes the
        // warning.
        if (!level_at(position).is_force)
            m_plain_levels.push_back(position);
        else if (std::exchange(m_force_level, position))
            warnlog("{}there's more than one force level for booster with type name {}: {}", init_log, booster_typename,
                position);
    }
    if (m_plain_levels.empty())
        fail("can't find not force booster levels from info with type name {}", booster_typename);
}

const booster_level& ui_boosters_level_dlg::level_at(int position) const
{
    return m_item->booster_levels.at(position);
}

double ui_boosters_level_dlg::acceleration() const
{
    // Asked of the manager on each call and not stored, because a purchase or the booster's end
    // changes it while the window is open.
    return m_manager->get_boosters_acceleration(m_item->booster_type);
}

std::string ui_boosters_level_dlg::level_description(int position) const
{
    return replace_field(
        get_client_string(m_item->booster_level_description), 0, level_at(position).booster_time_ratio);
}

std::string ui_boosters_level_dlg::product_name(int position) const
{
    return m_info->description + " " + level_description(position);
}

void ui_boosters_level_dlg::fill_buy_max_button()
{
    const widget button = find_child("buy_max_btn");
    if (!button)
        return warnlog("{}can't find buy_max_btn", init_log);
    // An item may have plain levels only; the button then has nothing to sell and is hidden.
    if (!m_force_level) {
        warnlog("{}there's no force level for booster with type name {}", init_log, booster_typename);
        button.hide();
        return;
    }
    button.set_active(is_offered(*m_force_level));
    button.set_action([this] { confirm_buy_max(*m_force_level); });
    button.set_unactive_action([this] { show_maximum_reached(); });

    const booster_level& level = level_at(*m_force_level);
    const widget label = button.find_child("buy_max_lbl");
    if (!label)
        return warnlog("{}can't find buy_max_lbl", init_log);
    // The caption serves as its own template, and its fields are gone once replaced. That is why
    // update_dialog() changes only the button's active state and does not fill it again.
    label.set_label_data(
        {ui_utils::get_texture_name(level.button_icon), ui_utils::get_texture_name("price_bucks_icon")},
        replace_fields(label.caption(), {{"acc_value", level.booster_time_ratio}, {"tb_value", level.gold_price}}));
}

void ui_boosters_level_dlg::fill_row(int index, const widget& cell)
{
    // From here on the position is used for the level and the purchase; the index only decides
    // first, last and the tag.
    const int position = m_plain_levels.at(index);
    booster_level_row row{
        .level = level_at(position),
        .acceleration = acceleration(),
        .is_first = index == 0,
        .is_last = index == count_of(m_plain_levels) - 1,
        .item_name = m_info->description,
        .level_description = level_description(position),
    };
    // Left unset, the action makes the row show its price without a button.
    if (is_offered(position))
        row.buy = [this, position] { buy(position); };
    row.fill(cell.set_tag(fmt::format("booster_level_cell_{}", index)));
}

void ui_boosters_level_dlg::review_levels()
{
    // The factories are the same for each level, so they are gathered once for the whole round.
    const std::string factories = boosters_utils::get_factories_to_boost(m_item->booster_type);
    m_offered.clear();
    for (int position = 0; position < count_of(m_item->booster_levels); ++position) {
        const rule_verdict verdict = framework().cmd_processor().dry_run(
            create_booster_level_activate_cmd(booster_typename, position, factories));
        // Lack of money still counts as offered: the button stays live, and a tap leads to
        // check_money(), which tells the player what is short.
        m_offered.push_back(verdict.passes || verdict.is_refused_as(refusal_kind::money_short));
    }
}

bool ui_boosters_level_dlg::is_offered(int position) const
{
    // Also false for a position outside the list, which includes any asked for before the first
    // review.
    return position >= 0 && position < count_of(m_offered) && m_offered[position];
}

void ui_boosters_level_dlg::update_dialog()
{
    // The review comes first, as the redrawn rows and the button both read its result.
    review_levels();
    list_widget(child("spinboard")).update_content();
    if (m_force_level)
        find_child("buy_max_btn").set_active(is_offered(*m_force_level));
}

void ui_boosters_level_dlg::show_maximum_reached() const
{
    framework().dialogs().show_message_box({
        .dlg_title = m_config ? get_client_string(m_config->max_level_reached_title) : "",
        .dlg_text = m_config ? get_client_string(m_config->max_level_reached_text) : "",
    });
}

void ui_boosters_level_dlg::confirm_buy_max(int position)
{
    // Checked before the confirmation opens, so the player is not asked to confirm what can't be
    // paid. buy() checks again, because the money may have changed while the dialog was open.
    if (!check_money(level_at(position)))
        return;
    framework().dialogs().show_buy_for_tarvbucks_dialog({
        .product = product_name(position),
        .price = level_at(position).gold_price,
        .ok_callback = guard([this, position] { buy(position); }),
        .show_switch = false,
    });
}

void ui_boosters_level_dlg::buy(int position)
{
    const booster_level& level = level_at(position);
    if (!check_money(level))
        return;
    // The force level has had a confirmation of its own.
    if (level.gold_price <= 0 || level.is_force)
        return send_purchase(position);
    // Only a plain level priced in gold comes here; one priced in coins has been sent without a
    // question.
    ui_utils::show_buy_for_tarvbucks_dialog(
        level.gold_price, guard([this, position] { send_purchase(position); }), {}, product_name(position));
}

void ui_boosters_level_dlg::send_purchase(int position)
{
    // The answer may come after the window has closed: the city must hear of it either way.
    const auto refresh = guard([this] { update_dialog(); });
    // Sends the position in the full list, with the factories that can be boosted at this moment
    // and not those of the last review.
    m_manager->send_booster_level_activate(
        booster_typename, position, boosters_utils::get_factories_to_boost(m_item->booster_type),
        [refresh] {
            framework().notify_center().fire_event(booster_level_activated, call_sync, 0);
            refresh();
        },
        [refresh] {
            // The rows already show the level as running by now, so a failure needs the redraw as
            // much as a success does.
            errlog("[ ui_boosters_level_dlg ] [ error_callback ] booster level activate cmd completed with error");
            refresh();
        });
    // The level runs from now on, before the answer comes: the rows and the maximum show it at once.
    refresh();
}

void ui_boosters_level_dlg::on_timer(millis tick)
{
    // The first tick is kept as the zero point for the event's remaining time, and
    // has_event_ended() reads it, so this has to be set before that call.
    m_first_tick = m_first_tick.value_or(tick);
    if (m_countdown_updates.is_due(tick))
        update_countdown();
    if (!has_event_ended(tick))
        return;

    conlog("[ ui_boosters_level_dlg ] [ on_timer ] the event has ended, closing the dialog");
    // An open confirmation is closed first, and a message box is looked for only when there was
    // none.
    if (!close_window(confirm_action_tag))
        close_window(message_box_tag);
    close();
}

void ui_boosters_level_dlg::notify_callback(const notification& event)
{
    // A take-back, a command run again or an outside change may move the acceleration: the rows and the timer follow.
    if (!event.is(events::country_state_changed))
        return;
    update_dialog();
    update_countdown();
}

void ui_boosters_level_dlg::update_countdown()
{
    // The value is used as the time left: above 0 the booster is running.
    const double time_left = m_manager->get_boosters_end_time(m_item->booster_type);
    const bool is_running = time_left > 0;
    if (is_running)
        child("timer").set_time(time_left);
    // The labels are swapped only when the booster starts or stops; the time itself has been set
    // above.
    if (std::exchange(m_is_running, is_running) == is_running)
        return;

    child("timer").set_visible(is_running);
    child("timer_not_work").set_visible(!is_running);
    if (is_running)
        return;
    child("timer").set_time(0);
    // The acceleration has fallen with the booster's end, so other levels may be on offer now. A
    // confirmation still open was made for the earlier state and is closed.
    update_dialog();
    close_window(confirm_action_tag);
}

/// A second early, so that nothing is bought for an event that is over.
bool ui_boosters_level_dlg::has_event_ended(millis tick) const
{
    // With 60 seconds left at the first tick, the answer turns true 59 seconds after it. An unset
    // event time makes it false.
    return m_event_time && static_cast<double>(*m_event_time - 1) <= to_seconds(tick - *m_first_tick);
}

} // namespace city::boosters
