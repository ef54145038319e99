// The selected order's panel of the orders tab: what the order asks and gives, who holds it, and the one action that
// fits; the cooldown banner with its skip; and the port's bubble of clan materials.

#include "core/string_extensions.h"
#include "core/ui_dialogs.h"
#include "core/ui_utils.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/neighborhood/clans_config.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/view_module.h"
#include "engine/ui/windows.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/quests/generated_quests_manager.h"
#include "neighborhood/quests/order_slots_manager.h"
#include "neighborhood/room/materials/neighborhood_orders_materials_bubble_dlg.h"
#include "neighborhood/room/room_texts.h"
#include "neighborhood/room/window/neighborhood_orders_page.h"

namespace city::neighborhood {
namespace {

/// The buildings that an administration order takes, as its take names them.
std::string join_ids(const std::vector<object_id>& ids)
{
    // The ids keep the order of the list, so ids 12 and 40 become "12,40", and an empty list gives
    // an empty text.
    std::vector<std::string> texts;
    for (const object_id id : ids)
        texts.push_back(to_text(id));
    return join(texts, ",");
}

} // namespace

// Hides all four information blocks, then shows the one that fits. The checks run in order of
// precedence: a cooldown hides everything else about a free order, a missing building comes next,
// and the ordinary panel takes what is left.
void neighborhood_orders_page::update_selected_order_description()
{
    const order_view* found = selected_order();
    if (!found || !m_slots)
        return;
    // The rest of the method works on this copy, so the address handed to m_slots below is that of
    // a local and holds only until the method returns.
    const order_view order = *found;
    for (const std::string_view hidden :
        {"selected_slot_info", "cooldown_info", "active_contract_info", "blocked_info"})
        m_page.child(hidden).hide();
    const bool free = !order.taken_order_user_id;
    // The cooldown bars only the taking of a new order. An order that someone holds still shows
    // its progress or its holder while the cooldown runs.
    if (m_lock_by_cooldown && free) {
        m_page.child("cooldown_info").show();
        // m_cooldown only decides whether there is a time to write. The time itself is asked
        // afresh from m_quests, so it is current at each call.
        if (m_cooldown > 0)
            m_page.child("cooldown_time_label")
                .set_time(static_cast<double>(m_quests->get_quest_cooldown_by_type(m_quest_type)));
        return;
    }
    widget shown;
    // Only a missing building uses this block. Lack of barn space goes to the ordinary panel,
    // where the disabled take button explains it, and an order already taken is never shown as
    // blocked.
    if (order.locked_reason == lock_type_reason::need_building && free) {
        shown = m_page.child("blocked_info").show();
        const game_object* house = m_host.object();
        const std::string key =
            house ? house->info().facet<neighborhood_order_house_extra>().locked_slot_translation_key : "";
        shown.child("blocked_info_reason").set_caption(tr(key, "Blocked"));
    } else {
        shown = m_page.child("selected_slot_info").show();
        // An unset optional never equals a string, so a free order cannot count as the player's
        // own.
        const bool own = order.taken_order_user_id == own_id();
        fill_panel_reward(order, own);
        const widget progress = shown.child("selected_order_progress_container_info").set_visible(!free);
        if (!free) {
            // The bar and its text share one value, so they agree for a negative sum too: -1 with
            // a maximum of 5 shows as 5 of 5.
            const double value = order.shown_progress();
            progress.child("order_quest_progress").set_range(0, order.goals_progress_max).set_pos(value);
            progress.child("order_quest_progress_label")
                .set_caption(room_texts::progress_text(value, order.goals_progress_max));
            progress.child("quest_time_label").set_time(static_cast<double>(m_slots->get_order_time_left(&order)));
        }
        // The other branch is reached only when somebody else holds the order, which is what lets
        // fill_holder read the holder's id without a test.
        if (free || own)
            fill_panel_buttons(order, own);
        else
            fill_holder(order);
    }
    // Both blocks that can be shown carry these two children. The container is emptied first, or
    // the icons of the previously selected order would stay beside the new ones.
    widget images = shown.child("slot_info_order_img_container").remove_childs();
    m_slots->fill_order_icons(images, &order);
    shown.child("order_info_label").set_caption(order.goals_desciption);
}

// Chooses between two reward blocks: a free order uses the one with the duration, the player's own
// uses the other, and an order held by somebody else shows neither. Both blocks name their reward
// children alike, so show_reward serves either.
void neighborhood_orders_page::fill_panel_reward(const order_view& order, bool own)
{
    const widget timer_block = m_page.child("back_info_timer_and_reward");
    const widget own_block = m_page.child("active_contract_back_reward");
    if (order.taken_order_user_id && !own) {
        timer_block.hide();
        own_block.hide();
        return;
    }
    timer_block.set_visible(!own);
    own_block.set_visible(own);
    const widget block = own ? own_block : timer_block;
    // The duration is how long the task will run once taken: a fixed time, not a countdown.
    if (!own)
        block.child("duration_time_label").set_length(static_cast<double>(order.duration.value_or(0)));
    show_reward(block, order, "order_reward_image", "order_reward_quanitity");
}

// Sets up the three buttons for a free order or the player's own. The widgets are shared by all
// orders, so each branch must set visibility, activity and actions again, or those of the previous
// selection would remain.
void neighborhood_orders_page::fill_panel_buttons(const order_view& order, bool own)
{
    m_page.child("order_container_btn_info").show();
    m_page.child("container_owner_order_info").hide();
    const widget take = m_page.child("get_order_btn");
    const widget force = m_page.child("complete_quest_button");
    const widget cancel = m_page.child("cancel_quest_button");
    // Owning the order is not enough: the force and cancel commands need the active quest itself.
    // Without it the method goes on to the take button.
    if (own && m_active_quest) {
        take.hide();
        // The task's own commands say what it offers: one whose completion is under way is no longer cancelled, and
        // too few tarvbucks still lead to the shop.
        const rule_verdict forced = m_quests->ask_force_complete_quest(
            *m_active_quest, m_quests->get_first_open_goal_index(m_active_quest.get()));
        force.set_visible(forced.passes || forced.is_refused_as(refusal_kind::money_short));
        cancel.set_visible(m_quests->ask_cancel_quest(m_active_quest->id).passes).set_action([this] {
            cancel_quest();
        });
        // This price is written on the button and also captured by its action, so the confirmation
        // starts from the very number the player saw.
        const amount price = m_slots->get_order_force_complete_price(&order);
        m_page.child("complete_quest_button_caption")
            .set_caption(replace_fields(
                tr("*CityGeneratedQuestsForceComplete", "Complete for {tb_icon} {value}"), {{"value", price}}));
        force.set_action([this, price] { confirm_force_complete(price); });
        return;
    }
    force.hide();
    cancel.hide();
    take.show();
    // The player's own order has been dealt with above, so an active quest here belongs to another
    // order. Only one can be held, and a touch on the disabled button says so.
    if (m_active_quest) {
        take.set_active(false).set_unactive_action([] { neighborhood_utils::show_alredy_active_order(); });
    } else if (order.locked_reason == lock_type_reason::not_locked) {
        // The action runs long after this call, when the order passed in no longer exists, so it
        // captures copies of the index, the version and the ids.
        const std::int64_t index = order.data_index;
        const std::int64_t version = order.data_version;
        const std::vector<object_id> ids = order.game_object_list_ids;
        // The take's own rules say whether it goes: an order done or held since is not offered. While a take waits
        // for its answer the button stays as it was pressed, its spinner turning; the take lock holds a second press.
        take.set_active(m_lock_get_order_btn || ask_take(index, version, ids).passes)
            .set_action([this, index, version, ids] { get_order_action(index, version, ids); })
            .set_unactive_action({});
    } else {
        // The button is shared by every order: a touch says only what holds for this one.
        take.set_active(false).set_unactive_action({});
        if (order.locked_reason == lock_type_reason::need_space_in_barn)
            take.set_unactive_action([] { neighborhood_utils::show_not_enough_space_in_barn(); });
    }
    // Must follow the branches above: it brings the caption and the spinner in line with the take
    // lock, whichever branch set the button up.
    update_get_order_button();
}

// Replaces the button row with the holder's avatar and name, so nothing can be done with another
// player's order. The order must have a holder, since the id is read without a test.
void neighborhood_orders_page::fill_holder(const order_view& order)
{
    m_page.child("order_container_btn_info").hide();
    const widget holder = m_page.child("container_owner_order_info").show();
    const player_info profile = show_holder_avatar(holder.child("owner_contract_avatar"), *order.taken_order_user_id);
    holder.child("owner_name_label").set_caption(neighborhood_utils::get_player_info_name(&profile));
}

// Shows either the caption or the spinner, never both, according to m_lock_get_order_btn. It
// changes nothing else, so it can be called alone when only the lock changes.
void neighborhood_orders_page::update_get_order_button() const
{
    const widget take = m_page.child("get_order_btn");
    const widget caption = take.find_child("cell_button_created_caption");
    if (!caption)
        return;
    caption.set_visible(!m_lock_get_order_btn);
    take.find_child("check_circular_progress").set_visible(m_lock_get_order_btn);
}

// Builds the same request as get_order_action, so the button is judged by what a press would send.
// The two must be changed together. Without a house or a manager the answer is a refusal, which
// leaves the button inactive.
rule_verdict neighborhood_orders_page::ask_take(
    std::int64_t order_idx, std::int64_t order_version, const std::vector<object_id>& ids) const
{
    const game_object* house = m_host.object();
    if (!house || !m_manager)
        return {.passes = false, .reason = "no order house"};
    const neighborhood_manager::order_request request{house->id(), order_idx, order_version};
    // The port passes no building list at all, which is different from the administration's list
    // that happens to be empty.
    if (m_order_type == order_type::buildsite)
        return m_manager->ask_order_take(request, std::nullopt);
    return m_manager->ask_order_take(request, join_ids(ids));
}

void neighborhood_orders_page::get_order_action(
    std::int64_t order_idx, std::int64_t order_version, const std::vector<object_id>& ids)
{
    if (ui_utils::is_internet_connection_lost()) {
        errlog("[neighborhood_orders_dlg:get_order_action] internet connection was lost");
        neighborhood_utils::show_internet_connection_lost_tooltip();
        return;
    }
    // A press while an earlier take awaits its answer ends here, so one order is not requested
    // twice.
    if (m_lock_get_order_btn)
        return;
    const game_object* house = m_host.object();
    if (!house || !m_manager)
        return;
    // Set before the command goes out, so that the lock already holds whenever the answer comes.
    // The error handler clears it to let the player try again.
    m_lock_get_order_btn = true;
    update_get_order_button();
    const neighborhood_manager::order_request request{house->id(), order_idx, order_version};
    const bool is_port = m_order_type == order_type::buildsite;
    auto on_success = m_host.guard([this, is_port] {
        vrblog("neighborhood", "[neighborhood_orders_dlg] the order is taken");
        if (!is_port)
            return;
        // The answer's state has been shown already: refresh so that the order now held is selected.
        m_select_order_idx = 0;
        update();
    });
    auto on_error = m_host.guard([this] {
        neighborhood_utils::show_internet_connection_lost_tooltip();
        m_lock_get_order_btn = false;
        update_get_order_button();
    });
    if (is_port)
        return m_manager->send_neighborhood_item_port_get_order(request, on_success, on_error);
    m_manager->send_neighborhood_item_get_order(request, join_ids(ids), on_success, on_error);
}

void neighborhood_orders_page::confirm_force_complete(amount price)
{
    const std::string product = m_order_type == order_type::exp_orders
        ? tr("*CityNeighborhoodBuyForTbExpLabel", "neighborhood expirience")
        : tr("*CityNeighborhoodBuyForTbMaterialsLabel", "neighborhood materials");
    // The price may change while the dialog is open, so the dialog gets both the shown price and a
    // way to ask for the present one. With no active quest the present price is 0.
    const auto price_now = m_host.guard_or(amount{0},
        [this] { return m_active_quest && m_quests ? m_quests->get_force_complete_cost(m_active_quest.get()) : 0; });
    ui_utils::show_buy_at_shown_price(price, price_now, m_host.guard([this] {
        // Tested again at confirmation, because the quest may have ended while the dialog was
        // open.
        if (!m_active_quest || !m_quests)
            return;
        m_host.lock_content();
        // The same handler serves success and failure, so the content is released whichever answer
        // comes.
        auto unlock = m_host.guard([this] { m_host.unlock_content(); });
        m_quests->send_force_complete_quest_cmd(
            m_active_quest, m_quests->get_first_open_goal_index(m_active_quest.get()), unlock, unlock);
    }),
        m_host.guard([this] { update(); }), product);
}

void neighborhood_orders_page::cancel_quest()
{
    std::string text;
    if (m_order_type == order_type::buildsite) {
        // Only the port's text mentions a wait. The cooldown comes in milliseconds: 1800000 / 60 /
        // 1000 gives 30 minutes, and without an active quest the text says 0.
        const millis cooldown = m_active_quest ? m_quests->get_config_cooldown_time(m_active_quest.get()) : 0;
        text = replace_fields(tr("*CityNeighborhoodCancelMaterialTaskCaption",
                                  "The next task will be available only\n after {cooldown_time} minutes. Cancel task?"),
            {{"cooldown_time", cooldown / 60 / 1000}});
    } else
        text = tr("*CityNeighborhoodCancelExperienceTaskCaption", "Cancel task?");
    framework().dialogs().show_message_cancel_ok_msgbox(m_host.guard([this] {
        if (!m_active_quest || !m_quests)
            return;
        m_host.lock_content();
        auto unlock = m_host.guard([this] { m_host.unlock_content(); });
        m_quests->send_cancel_quest_cmd(m_active_quest->id, unlock, unlock);
    }),
        "", text);
}

// Fills the banner's price and skip action, while the remaining time is written by
// update_selected_order_description. m_quests must be set before the call.
void neighborhood_orders_page::show_cooldown_banner()
{
    m_page.child("cooldown_info").show();
    const amount price = m_quests->get_skip_cooldown_cost(m_quest_type);
    m_page.child("force_cooldown_button_caption")
        .set_caption(
            replace_fields(tr("*CityGeneratedQuestsForceCooldown", "Force {tb_icon} {value}"), {{"value", price}}));
    m_page.child("force_cooldown_button").set_action([this, price] {
        auto unlock = m_host.guard([this] { m_host.unlock_content(); });
        const auto price_now = m_host.guard_or(
            amount{0}, [this] { return m_quests ? m_quests->get_skip_cooldown_cost(m_quest_type) : 0; });
        ui_utils::show_buy_at_shown_price(price, price_now, m_host.guard([this] {
            m_host.lock_content();
            // On success the tab is redrawn before the content is unlocked, so the player does not
            // touch buttons that still belong to the cooldown. On failure nothing is redrawn and
            // the skip can be tried again.
            m_quests->send_skip_cooldown(m_quest_type, m_host.guard([this] {
                vrblog("neighborhood", "[neighborhood_orders_dlg] the cooldown is skipped");
                update();
                m_host.unlock_content();
            }),
                m_host.guard([this] {
                    vrblog("neighborhood", "[neighborhood_orders_dlg] the cooldown skip failed");
                    m_host.unlock_content();
                }));
        }),
            m_host.guard([this] { update(); }), tr("*CityNeighborhoodBuyForTbSkipCooldown", "access to tasks"), unlock);
    });
}

// Works as a switch: if the bubble is already open under the dialog, the call ends it and opens no
// second one.
void neighborhood_orders_page::show_bubble_materials_in_barn_dlg()
{
    const window dialog = m_host.dialog();
    if (const widget open = dialog.find_child(materials_bubble_tag)) {
        window(open).end_dialog();
        return;
    }
    const window bubble =
        create_dialog(neighborhood_orders_materials_bubble_dlg, neighborhood_orders_materials_bubble_params{m_manager});
    const widget place = dialog.find_child("visible_rect_materials_bubble");
    if (!bubble || !place)
        return;
    bubble.set_parent(dialog);
    // Shown without modality, so the tab stays usable beneath it. That is why handle_touch has to
    // close it on an outside touch.
    bubble.do_non_modal();
    bubble.set_rect(place.rect());
}

void neighborhood_orders_page::handle_touch(const touch_event& touch)
{
    if (touch.action != touch_action_press && touch.action != touch_action_move)
        return;
    const window bubble(framework().windows().desktop().find_child(materials_bubble_tag));
    auto* module = bubble ? bubble.scripting_object<neighborhood_orders_materials_bubble_dlg_module>() : nullptr;
    if (!module)
        return;
    const rectangle area = bubble.screen_rect();
    // is_touch_inside expects a point relative to the bubble: a touch at (320, 200) with the
    // bubble at (300, 150) becomes (20, 50).
    if (module->is_touch_inside({touch.point.x - area.x, touch.point.y - area.y}))
        return;
    // The materials button is left out. As show_bubble_materials_in_barn_dlg is a switch, closing
    // the bubble here first would make it open again.
    const rectangle button = m_host.dialog().find_child("show_neighborhood_materials").screen_rect();
    // The right and bottom edges lie outside: a button at x 100 with width 40 covers 100 up to but
    // not including 140.
    const bool on_button = touch.point.x >= button.x && touch.point.x < button.x + button.width &&
        touch.point.y >= button.y && touch.point.y < button.y + button.height;
    if (!on_button)
        bubble.end_dialog();
}

} // namespace city::neighborhood
