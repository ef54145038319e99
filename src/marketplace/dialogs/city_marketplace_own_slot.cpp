/*
 * Draws one slot of the player's own marketplace and carries out the player's taps on it. A draw
 * reads the slot's entry afresh from the marketplace scripting object, picks the locked, empty or
 * offer form, and starts the countdowns that the timer then runs down. Taps are checked by a dry
 * run before a command is sent; its answer brings a fresh draw, so the cell does not alter the
 * entry itself. The lock callback runs once a command is sent, and the unlock callback at the end
 * of each content update. The config has to be set before the first offer is drawn, since offers
 * are skipped without it.
 */
#include "marketplace/dialogs/city_marketplace_own_slot.h"

#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/commands/command_processor.h"
#include "engine/commands/native_commands.h"
#include "engine/engine.h"
#include "engine/marketplace/marketplace_config.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/platform/formats.h"
#include "engine/platform/preferences.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/ui/animation.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/windows.h"
#include "marketplace/city_marketplace_slots.h"
#include "marketplace/commands/marketplace_own_slot_cmds.h"
#include "marketplace/dialogs/city_marketplace_owner_offer_dlg.h"
#include "marketplace/marketplace_scripting_common.h"
#include "marketplace/marketplace_windows.h"
#include "support/text.h"

namespace city::marketplace {
namespace {

// In milliseconds, while the countdowns count in seconds: one handled tick takes one off them.
constexpr millis countdown_period = 1000;
constexpr double sold_image_alpha = 0.5;
constexpr vector2 phone_badge{50, 13};
constexpr vector2 tablet_badge{68, 20};
constexpr double badge_rise = 100;

std::string grouped(amount number)
{
    return framework().formats().format_digit_grouping(number);
}

// Gives null when there is no config or the index is not a number, so callers test the result
// instead of the index.
const marketplace_slot_config* slot_config_of(const marketplace_config* config, std::string_view slot_idx)
{
    const auto index = to_integer(slot_idx);
    return config && index ? config->get_marketplace_slot_config_by_index(*index) : nullptr;
}

/// The slot's first unlocker, or nothing.
const object_info* unlock_info(const marketplace_slot_config* slot)
{
    // The list is tested before its front is read, as front() on an empty list is undefined; an
    // empty first name also counts as no unlocker.
    if (!slot || slot->unlocks().empty() || slot->unlocks().front().empty())
        return nullptr;
    return find_info(slot->unlocks().front());
}

} // namespace

// An empty view, false in a condition, stands for a slot without an offer. The view looks into
// m_offer, so take what is needed out of it before the next draw replaces that value.
json_view city_marketplace_own_slot::offer() const
{
    return m_offer ? (*m_offer)["offer"] : json_view();
}

void city_marketplace_own_slot::set_content()
{
    m_config = get_marketplace_config();
    update_content();
}

// The full refresh: it also gives the interface back through m_unlock_cb, which a bare draw() does
// not. Answers to commands and countdowns that run out come through here.
void city_marketplace_own_slot::update_content()
{
    draw();
    call_if_set(m_unlock_cb);
}

// The entry does not tell when a slot opens, so an unchanged slot without an offer is compared
// with the state it was last drawn in. A slot index that is not a number is asked about as -1.
void city_marketplace_own_slot::follow_level()
{
    if (!offer() && check_slot_is_opened(to_integer(m_slot_idx).value_or(-1)) != m_is_drawn_open)
        draw();
}

void city_marketplace_own_slot::show_slot(std::string slot_idx)
{
    // A cell whose command is unanswered shows its slot as it was sent from until the answer refreshes it.
    if (slot_idx == m_slot_idx && m_unanswered > 0)
        return;
    // The whole entry is compared, so a change to any field of it redraws the cell, while an equal
    // one keeps the widgets and their running countdowns.
    if (slot_idx == m_slot_idx && own_entry() == m_offer)
        return follow_level();
    if (slot_idx != m_slot_idx) {
        m_slot_idx = std::move(slot_idx);
        m_is_expiry_shown = false;
        m_is_up_time_shown = false;
    }
    draw();
}

// Nothing is returned alike for no scripting object, no table and no entry for the slot; each is
// drawn as a slot without an offer.
std::optional<json_value> city_marketplace_own_slot::own_entry() const
{
    const auto* scripting = get_marketplace_scripting_object();
    const std::optional<json_value> own_table = scripting ? scripting->get_own_marketplace_table_copy() : std::nullopt;
    const json_view entry = own_table ? (*own_table)[m_slot_idx] : json_view();
    // The entry is copied out because the table it lies in is local and ends with this call.
    return entry ? std::optional<json_value>(json_value(entry)) : std::nullopt;
}

void city_marketplace_own_slot::draw()
{
    view().remove_childs();
    // A cell that showed an offer may show another slot now.
    view().set_tag(own_slot_name);
    // Must come before the two countdowns below, since offer() reads from m_offer. With no offer
    // both are -1, which means that nothing is counted.
    m_offer = own_entry();
    m_time_to_expire = offer() ? get_time_to_expire(offer()) : -1;
    m_up_time = offer() ? get_time_up_time(offer()) : -1;
    // A countdown that is already over is drawn by this refresh, and needs no other.
    m_is_expiry_shown = m_is_expiry_shown && m_time_to_expire >= 0;
    m_is_up_time_shown = m_is_up_time_shown && m_up_time >= 0;

    load_content(own_slot_name);
    apply_form();
    // Passing false keeps this call from refreshing: a refresh draws again and would lead back
    // here. A countdown at 0 is still shown now, and the next tick refreshes.
    update_countdowns(false);
}

void city_marketplace_own_slot::apply_form()
{
    // Kept for follow_level(), which redraws only when the answer has changed since.
    m_is_drawn_open = check_slot_is_opened(to_integer(m_slot_idx).value_or(-1));
    if (offer())
        return show_offer();
    if (m_is_drawn_open)
        return show_empty();
    show_locked();
}

void city_marketplace_own_slot::show_locked()
{
    const marketplace_slot_config* slot = slot_config_of(m_config, m_slot_idx);
    if (!slot)
        return;
    const object_info* unlock = unlock_info(slot);
    // A slot without an unlocker gets price 0, which hides the purchase and also keeps the null
    // pointer from being dereferenced in the condition below.
    const amount price = unlock ? unlock->cost_buy_real : 0;
    // The slot can be bought where the purchase's rules would take it, or would once the tarvbucks are there.
    if (price > 0 && is_offered(buy_slot_command(*unlock))) {
        child("slot_price_label")
            .set_caption(
                replace_fields(tr("*MarketplaceBuyFor", "Buy for {price_value} {tb_icon}"), {{"price_value", price}}));
        child("buy_button").show().set_action([this] { buy_slot(); });
    }
    child("locked_slot_widget").show();
    child("require_level")
        .set_caption(
            replace_fields(tr("*MarketplaceSlotRequireLevel", "Require {value} level"), {{"value", slot->level}}));
}

void city_marketplace_own_slot::show_empty()
{
    // Holds the slot index by value and not the cell, so the dialog opens for the slot that was
    // drawn here even if the cell has since been given another.
    const auto open_publish = [slot = m_slot_idx] {
        show_dialog(publish_offer_dlg_name, publish_offer_dlg_params{slot});
    };
    child("empty_slot_widget").show().set_action(open_publish);
    child("add_button").set_action(open_publish);
}

void city_marketplace_own_slot::show_offer()
{
    // The expired and live forms read their costs through m_config.
    if (!m_config)
        return;
    view().set_tag(fmt::format("{}_{}", own_slot_name, offer()["offer_id"].text()));
    child("exsist_slot_widget").show();
    const object_info* material = find_info(offer()["item_id"].integer());
    const std::string image = material ? material->shop_image_path : "";
    // The order matters: an offer that is both bought and past its time is shown as sold, so its
    // reward can still be taken.
    if (check_offer_is_bought(offer()))
        show_sold(image);
    else if (check_offer_is_expired(offer()))
        show_expired(image);
    else if (check_offer_is_alive(offer()))
        show_live(image);
}

void city_marketplace_own_slot::show_sold(const std::string& image)
{
    const widget section = child("bought_slot").show();
    section.child("material_image").set_texture_name(image).set_alpha(sold_image_alpha);
    child("take_reward_label")
        .set_caption(replace_fields(tr("*MarketplaceTaketReward", "Take  {tb_icon} +{pick_value}"),
            {{"pick_value", offer()["cost_buy_real"].integer()}}));
    child("exsist_slot_widget").set_color_type(lumo_substrate_color_type::blue).set_action([this] { take_reward(); });
    child("take_button").set_action([this] { take_reward(); });
}

void city_marketplace_own_slot::show_expired(const std::string& image)
{
    const widget section = child("expired_slot").show();
    section.child("material_image").set_texture_name(image).set_alpha(sold_image_alpha);
    child("inactive_slot_label")
        .set_caption(replace_fields(tr("*MarketplaceClearSlot", "Clear for {coins_icon}{clear_cost}"),
            {{"clear_cost", grouped(m_config->cancel_cost)}}));
    child("exsist_slot_widget").set_color_type(lumo_substrate_color_type::orange).set_action([this] { clear_slot(); });
    child("clear_button").set_action([this] { clear_slot(); });
}

void city_marketplace_own_slot::show_live(const std::string& image)
{
    const widget section = child("active_slot").show();
    section.child("material_image").set_texture_name(image);
    child("count_label").set_caption(fmt::format("x{}", offer()["quantity"].integer()));
    child("price_label").set_caption(fmt::format("+{}", offer()["cost_buy_real"].integer()));
    // A promoted offer gets no action on its card or button, so it cannot be promoted again while
    // that lasts.
    if (is_promoted_slot(offer())) {
        child("up_section").show();
        return;
    }
    child("up_button_label")
        .set_label_data({ui_utils::get_texture_name("marketplace_arrow_up"), ui_utils::get_texture_name("coins")},
            replace_fields(tr("*MarketplaceActiveSlotUp", "{custom_icon} for {coins_icon}{value}"),
                {{"value", grouped(m_config->up_cost)}}));
    child("up_button").show().set_action([this] { promote(); });
    child("exsist_slot_widget").set_action([this] { promote(); });
}

// Shows each running countdown, then takes one second off. Drawn with 2 left, the cell shows 2 and
// keeps 1; the first tick shows 1, the second shows 0, leaves -1 and refreshes. The shown flags
// make that refresh happen once, and only for a countdown that this cell has displayed.
void city_marketplace_own_slot::update_countdowns(bool may_refresh)
{
    if (m_time_to_expire >= 0) {
        find_child("time_label").set_caption(framework().formats().format_time_as_flash(m_time_to_expire));
        m_is_expiry_shown = true;
        --m_time_to_expire;
    }
    if (may_refresh && m_time_to_expire < 0 && m_is_expiry_shown) {
        m_is_expiry_shown = false;
        // Returns at once because the draw has already reread and stepped the other countdown;
        // going on would take a second off it twice.
        return update_content();
    }
    if (m_up_time >= 0) {
        find_child("up_timer_label")
            .set_caption("{custom_icon}  " + framework().formats().format_time_as_flash(m_up_time));
        m_is_up_time_shown = true;
        --m_up_time;
    }
    if (may_refresh && m_up_time < 0 && m_is_up_time_shown) {
        m_is_up_time_shown = false;
        update_content();
    }
}

void city_marketplace_own_slot::on_timer(millis tick)
{
    // The tick must be past the mark: after one handled at 5000, the tick at 6000 is skipped and
    // 6001 is taken.
    if (!view() || tick <= m_next_tick)
        return;
    m_next_tick = tick + countdown_period;
    update_countdowns(true);
}

// Checks first, so that a shortage opens the shop's dialog and any other refusal ends silently;
// only then is the player asked to confirm, if that warning is switched on.
void city_marketplace_own_slot::buy_slot()
{
    const object_info* unlock = unlock_info(slot_config_of(m_config, m_slot_idx));
    if (!unlock)
        return;
    const rule_verdict verdict = framework().cmd_processor().dry_run(buy_slot_command(*unlock));
    if (verdict.is_refused_as(refusal_kind::money_short)) {
        framework().dialogs().show_show_not_enough_bucks_dialog(shop_result_need_more_gold);
        return;
    }
    if (!verdict)
        return;
    if (!framework().settings_controller().gold_warning_enabled)
        return send_buy_slot(unlock->type_name);
    framework().dialogs().show_buy_for_tarvbucks_dialog({
        .product = unlock->description,
        .price = unlock->cost_buy_real,
        .ok_callback = guard([this, unlock = unlock->type_name] { send_buy_slot(unlock); }),
    });
}

void city_marketplace_own_slot::send_buy_slot(const std::string& unlock)
{
    const object_info* info = find_info(unlock);
    if (!info)
        return;
    // Success goes to m_update_cb, as a purchase may concern more than this cell; an error only
    // redraws the cell and unlocks.
    send(buy_slot_command(*info), guard([this] { call_if_set(m_update_cb); }), guard([this] { update_content(); }));
    call_if_set(m_lock_cb);
}

void city_marketplace_own_slot::take_reward()
{
    vorn_scriptable_command take = create_marketplace_get_reward_cmd(game().user_id, m_slot_idx);
    if (!is_taken(take))
        return;
    // An answer that carries the marketplace rebuilds every cell before it completes: the badge then rises from the
    // slot's new cell, which shows the slot as it now is.
    const amount price = offer()["cost_buy_real"].integer();
    // Not wrapped in guard(), since it has work to do even when this cell is gone. The raw pointer
    // is used only while the watched life lasts; otherwise the slot's new cell is looked up, and a
    // closed window means no animation.
    const auto on_complete = [life = life().watch(), this, slot = m_slot_idx, price] {
        const city_marketplace_own_slot* shown = this;
        if (!life.expired()) {
            update_content();
        } else {
            const auto* window =
                framework().windows().find_module<city_marketplace_owner_offer_dlg>(owner_offer_dlg_name);
            shown = window ? window->find_slot_cell(slot) : nullptr;
        }
        if (shown && price > 0)
            shown->show_take_gold_animation(price);
    };
    send(std::move(take), on_complete, guard([this] { update_content(); }));
    call_if_set(m_lock_cb);
}

void city_marketplace_own_slot::clear_slot()
{
    vorn_scriptable_command cancel = create_marketplace_cancel_cmd(game().user_id, m_slot_idx);
    if (!is_taken(cancel))
        return;
    // Both outcomes redraw from the table, so after an error the cell shows the slot as it stands
    // and the interface is unlocked.
    const auto refresh = guard([this] { update_content(); });
    send(std::move(cancel), refresh, refresh);
    call_if_set(m_lock_cb);
}

void city_marketplace_own_slot::promote()
{
    vorn_scriptable_command up = create_marketplace_up_slot_priority_cmd(m_slot_idx, game().user_id);
    if (!is_taken(up))
        return;
    const auto refresh = guard([this] { update_content(); });
    // The quest hears of the promotion even when a state update has rebuilt the cells meanwhile.
    const auto on_complete = [refresh] {
        quests_processor().fire_event("marketplace_advertisement_quest:marketplace_up_slot_priority", 1);
        refresh();
    };
    send(std::move(up), on_complete, refresh);
    call_if_set(m_lock_cb);
}

// Counts the command as unanswered until either outcome arrives; meanwhile show_slot() leaves this
// slot's cell alone.
void city_marketplace_own_slot::send(vorn_command command, callback on_complete, callback on_error)
{
    ++m_unanswered;
    const auto answered = guard([this] { --m_unanswered; });
    schedule(
        std::move(command),
        [answered, on_complete = std::move(on_complete)] {
            // The count drops before the callback runs, so a show_slot() reached from it is not
            // turned away.
            answered();
            call_if_set(on_complete);
        },
        [answered, on_error = std::move(on_error)] {
            answered();
            call_if_set(on_error);
        });
}

// An unlocker is bought like an object, by its type name; the position is a plain {0, 0} in the
// current room.
vorn_command city_marketplace_own_slot::buy_slot_command(const object_info& unlock)
{
    return vorn_create_command(unlock.type_name, {0, 0}, game().room_id);
}

// Unlike is_taken(), this accepts a shortage of money and opens no dialog, so it can be asked
// while drawing.
bool city_marketplace_own_slot::is_offered(const vorn_command& command)
{
    const rule_verdict verdict = framework().cmd_processor().dry_run(command);
    return verdict.passes || verdict.is_refused_as(refusal_kind::money_short);
}

bool city_marketplace_own_slot::is_taken(const vorn_command& command) const
{
    const rule_verdict verdict = framework().cmd_processor().dry_run(command);
    // The coins that it costs are the shop's to bring.
    if (verdict.is_refused_as(refusal_kind::money_short))
        framework().dialogs().show_show_not_enough_bucks_dialog(shop_result_need_more_coins);
    return verdict.passes;
}

// Needs the take button of the current content as its anchor, and does nothing without it.
void city_marketplace_own_slot::show_take_gold_animation(amount price) const
{
    const widget take_button = find_child("take_button");
    if (!take_button)
        return;
    widget badge = find_child("take_gold_widget");
    if (!badge) {
        const vector2 size = framework().device().is_tablet ? tablet_badge : phone_badge;
        const rectangle button = take_button.screen_rect();
        // The button's centre, moved from screen to view coordinates: a button at (200, 300) sized
        // 80 by 40 has its centre at (240, 320), which in a view at (150, 100) is (90, 220).
        const vector2 corner =
            vector2(button.x + button.width / 2, button.y + button.height / 2) - vector2(view().screen_rect());
        badge = view().create_child("city_marketplace_animation_take_gold");
        badge.set_tag("take_gold_widget").set_rect({corner.x, corner.y, size.x, size.y});
    }
    badge.child("tb_label").set_caption(fmt::format("+{}", price));
    // A reused badge may still be playing; its old sequence would otherwise hide it in the middle
    // of the new one.
    badge.show().cancel_animation();

    using namespace animation;
    const double width = badge.rect().width;
    // Events start their animators without waiting for them, so each pause matches the length of
    // the stage before it. The badge pops up for 0.25, settles for 0.2 and drifts for 2.0, fading
    // out within the first half of the drift. For a phone badge 50 wide, the sideways shift goes
    // from 0 to -25 and then to -20.
    badge.add_animator(sequence({
        alpha(0, 1, 0.005),
        event([badge, width] {
            badge.add_animator(group({scale(0, 1.2, 0.25), translate({0, 0}, {-width / 2, 0}, 0.25)}));
        }),
        pause(0.25),
        event([badge, width] {
            badge.add_animator(group({scale(1.2, 1.0, 0.2), translate({-width / 2, 0}, {-0.4 * width, 0}, 0.2)}));
        }),
        pause(0.2),
        event([badge, width] {
            badge.add_animator(
                group({translate({-0.4 * width, 0}, {-0.4 * width, badge_rise}, 2.0), alpha(1, 0, 1.0)}));
        }),
        pause(2.0),
        event([badge] { badge.hide(); }),
    }));
}

void city_marketplace_own_slot::cancel_animation() const
{
    find_child("take_gold_widget").cancel_animation();
}

} // namespace city::marketplace
