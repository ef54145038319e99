/*
 * Lists the residence's orders, completes one at a tap and offers to buy what it lacks.
 * update_content fills the cells from the storage and notes in each order_record the counts that
 * it showed; taps and storage changes are compared with these, so that the player acts on what the
 * screen says. complete_order locks the page, sends the put and leaves the rest to on_order_done
 * or on_order_refused. An order that lacks something goes through
 * factories_competition_order_info_dlg first, which tries the same put as a dry run and then calls
 * back into complete_order.
 */
#include "competitions/contest/residence_orders_page.h"

#include "competitions/competition_scripting_manager.h"
#include "competitions/contest/contest_utils.h"
#include "competitions/contest/factories_competition_residence.h"
#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/commands/command.h"
#include "engine/commands/command_processor.h"
#include "engine/conveyor/conveyor_commands.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/ui/animation.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/progress.h"
#include "engine/ui/windows.h"
#include "support/text.h"

namespace city::competitions::contest {
namespace {

constexpr std::string_view page_prefix = "[factories_competition_residence_orders_page] ";
constexpr std::string_view order_info_prefix = "[factories_competition_order_info_dlg] ";
constexpr rgba red = rgba::from_shares(1, 0, 0);
constexpr rgba black = rgba::from_shares(0, 0, 0);
constexpr std::size_t slots_in_row = 3;

/// 1 unless a point multiplier of the contest runs.
double get_action_coef()
{
    auto* competitions = framework().find_component<competition_scripting_manager>();
    const competition_slot slot = competitions ? competitions->get_factories_competition_data() : nullptr;
    // A missing component and a missing contest slot both give 1, which initialize_order_cell
    // takes as no multiplier.
    return slot ? competitions->get_competition_actions_coefficient(slot->owner.id) : 1;
}

/// The "put" rolls of an order; null, with the log line after the prefix, when the order has none.
const drop_rolls* put_rolls(const object_info& order, std::string_view prefix)
{
    // The action is looked up first so that get_drop_action_rolls is asked only for one that the
    // order has.
    if (!order.first_state_drops().all().contains("put")) {
        conlog("{}Cant get put drop rolls for order {}", prefix, order.type_name);
        return nullptr;
    }
    return &order.get_drop_action_rolls("put");
}

amount roll_quantity(const vorn_drop_roll_info& roll, std::string_view type_name)
{
    // The first entry of the type decides and later ones are not added to it; a type that the roll
    // lacks gives 0.
    for (const vorn_reward_item& item : roll.items)
        if (item.type_name == type_name)
            return item.min_quantity;
    return 0;
}

/// Places the shown slots side by side in the middle of their container, spaced as for a row of three.
void center_slots(const widget& container, const std::vector<widget>& shown)
{
    if (shown.empty())
        return;
    // In a container 300 wide the step is 100, whatever the number of slots. Two slots start at
    // (300 - 200) / 2 = 50, and a slot 80 wide is centred in its step, so the first lands at 60
    // and the second at 160. With more than three the start turns negative and the row runs past
    // both edges.
    const double step = container.rect().width / slots_in_row;
    const double start = (container.rect().width - step * static_cast<double>(shown.size())) / 2;
    for (std::size_t index = 0; index < shown.size(); ++index) {
        rectangle rect = shown[index].rect();
        rect.x = start + step * static_cast<double>(index) + (step - rect.width) / 2;
        shown[index].set_rect(rect).show();
    }
}

std::string points_text(double points)
{
    return to_text(to_whole(points));
}

/// Whether the storage still holds the counts that the order's cell shows.
bool is_as_shown(const order_record& order)
{
    // An order without items counts as unchanged, since all_of is true for an empty list.
    return std::ranges::all_of(order.items, [](const order_item_record& item) {
        return item.barn_amount == game().get_barn_items_count_by_type_name(item.object_info->type_name);
    });
}

} // namespace

std::vector<buy_material> missing_items(const std::vector<order_item_record>& items)
{
    std::vector<buy_material> list;
    // Needing 5 with 2 stored lists 3. With 5 or more stored the difference is zero or less and
    // the item is left out, so a fully stocked order gives an empty list. The stored count is the
    // one noted when the cell was last filled, not a fresh one, so callers that buy must check
    // is_as_shown first.
    for (const order_item_record& item : items)
        if (const amount missing = item.requred_amount - item.barn_amount; missing > 0)
            list.push_back({item.object_info->type_name, missing});
    return list;
}

widget factories_competition_residence_orders_page::init_page(const event_page_args& args)
{
    m_residence = args.building;
    const widget page = create_page_widget("factories_competition_residence_orders_page", args.tag);
    const game_object* residence = framework().game().get_field().get_object_by_id(m_residence);
    // Without the residence the page still appears, but it has no orders and does not follow the
    // storage.
    if (!residence)
        return page;
    const object_info_provider& infos = framework().object_factory();
    int position = 0;
    for (const std::string& type_name : residence->info().contracts) {
        // The position counts skipped contracts too, so the third contract belongs to order_cell3
        // even if the second has no known type or no cell. An index in m_orders can therefore be
        // lower than the cell's number suggests.
        ++position;
        const object_info* order = infos.get_object_info_by_type_name(type_name);
        const widget cell = page.find_child("order_cell" + to_text(position));
        if (!order || !cell)
            continue;
        ui_utils::build_in_place(cell, "factories_competition_residence_orders_page_cell");
        m_orders.push_back({order, cell, {}, 0});
    }
    // The list must be complete before the first filling: the button actions keep an index into
    // m_orders, which initialize_order_cell works out from the address of the element.
    update_content();
    framework().notify_center().subscribe(life(), [this](const notification& event) {
        if (event.is(events::country_state_changed))
            follow_storage();
    });
    return page;
}

void factories_competition_residence_orders_page::follow_storage()
{
    // A refusal, a command run again or a change from outside moves the counts that the cells show. While a put of
    // the page is under way the cells keep theirs: its end fills them again.
    if (!m_is_locked && !std::ranges::all_of(m_orders, is_as_shown))
        update_content();
}

void factories_competition_residence_orders_page::update_content()
{
    // Each cell adds its button again when it is filled, so without the clearing old entries would
    // pile up.
    m_complete_buttons.clear();
    for (order_record& order : m_orders)
        initialize_order_cell(order);
    // This runs after each filling, not only after a finished order. The callback must not lead
    // straight back into update_content, or the two would call each other without end.
    if (context().update_counter)
        context().update_counter();
}

void factories_competition_residence_orders_page::on_page_timer(millis /*tick*/)
{
    // An exact comparison of doubles is enough because both values come from get_action_coef. The
    // cells are filled again only when the multiplier starts, ends or changes.
    if (get_action_coef() != m_shown_coefficient)
        update_content();
}

void factories_competition_residence_orders_page::initialize_order_cell(order_record& order)
{
    const widget cell = order.widget;
    // The old items go before the early return below, so an order without put rolls keeps none,
    // and a repeated filling does not list them twice.
    order.items.clear();
    cell.find_child("caption").set_caption(order.object->description);
    const drop_rolls* rolls = put_rolls(*order.object, page_prefix);
    if (!rolls)
        return;
    const game_object* residence = framework().game().get_field().get_object_by_id(m_residence);
    const std::string point_type = residence ? facts_of(residence->info()).competition_point : "";

    bool is_completable = true;
    bool has_stored_item = false;
    amount base_points = 0;
    amount experience = 0;
    if (!rolls->empty()) {
        // Only the first roll is read. Its entries below zero are what the order takes, while
        // points and experience are looked up in it by type further down.
        const vorn_drop_roll_info& roll = rolls->front();
        const widget container = cell.find_child("order_items");
        std::vector<widget> shown;
        int slot_number = 0;
        for (const vorn_reward_item& item : roll.items) {
            if (item.min_quantity >= 0)
                continue;
            // The number rises for each item taken, also for one whose type is unknown. The buying
            // dialog counts in the same way, so an item has the same slot number in both.
            const widget slot = container.find_child("order_item" + to_text(++slot_number));
            const object_info* info = framework().object_factory().get_object_info_by_type_name(item.type_name);
            if (!slot || !info)
                continue;
            const amount stored = game().get_barn_items_count_by_type_name(item.type_name);
            // A quantity of -5 means that 5 are required. With 3 stored the left count turns red
            // and the order is not completable, but has_stored_item is set, so a tap offers to buy
            // the other 2.
            const amount required = -item.min_quantity;
            // These are the counts that is_as_shown compares with the storage and from which
            // missing_items works out the purchase.
            order.items.push_back({info, stored, required});
            slot.find_child("image").set_texture_name(info->shop_image_path);
            slot.find_child("left_count").set_caption(to_text(stored)).set_color(stored < required ? red : black);
            slot.find_child("right_count").set_caption("/" + to_text(required));
            is_completable = is_completable && stored >= required;
            has_stored_item = has_stored_item || stored > 0;
            shown.push_back(slot);
        }
        center_slots(container, shown);
        base_points = roll_quantity(roll, point_type);
        experience = roll_quantity(roll, "exp");
    }

    const double coefficient = get_action_coef();
    m_shown_coefficient = coefficient;
    // 10 base points at a coefficient of 1.5 give 15. The product stays in the record because the
    // tooltip after the put shows it.
    order.points_amount = static_cast<double>(base_points) * coefficient;
    const bool is_action = coefficient != 1;
    cell.find_child("properties").set_visible(!is_action);
    cell.find_child("properties_action").set_visible(is_action);
    const widget rewards = cell.find_child(is_action ? "properties_action" : "properties");
    rewards.find_child("top_icon").set_texture_name(get_competition_icon("competition_points_icon"));
    // While a multiplier runs the base stands without a sign, next to the multiplied points;
    // otherwise it is the gain itself and carries the plus.
    rewards.find_child("top_count").set_caption(is_action ? to_text(base_points) : "+" + to_text(base_points));
    rewards.find_child("top_count_action").set_caption(points_text(order.points_amount));
    rewards.find_child("exp_count").set_caption("+" + to_text(experience));

    cell.find_child("order_icon").set_visible(is_completable);
    cell.find_child("background")
        .set_color_type(is_completable ? lumo_substrate_color_type::green : lumo_substrate_color_type::none);

    // The index is the element's distance from the start of m_orders, so the argument has to be an
    // element of that vector and never a copy.
    const std::size_t index = static_cast<std::size_t>(&order - m_orders.data());
    const widget button = cell.find_child("complete_order_btn");
    m_complete_buttons.push_back(button);
    // One stored item is enough for the normal look, because such an order can be topped up by
    // buying. The grey button keeps its action, which explains why the order cannot be completed.
    button.set_button_type(has_stored_item ? city_theme_button_type::none : city_theme_button_type::remove_gray);
    button.set_action([this, index, has_stored_item, is_completable] {
        // A tap acts on the counts that the cell shows; when the storage has changed since, it shows them anew.
        if (!m_is_locked && !is_as_shown(m_orders[index]))
            return update_content();
        // Outside a lock the captured flags still hold here, as the counts have just been
        // compared. Under a lock complete_order and show_order_info_dlg return by themselves.
        if (!has_stored_item)
            show_cant_complete_order_dlg();
        else if (is_completable)
            complete_order(index);
        else
            show_order_info_dlg(index);
    });
}

void factories_competition_residence_orders_page::show_cant_complete_order_dlg()
{
    // The id is copied so that the callback needs neither the page nor its context, which may be
    // gone once all modals are closed.
    const vorn_quest_id contest = context().event_id;
    framework().dialogs().show_message_box({.dlg_title = tr("*CityFactoriesCompetitionCantCompleteInfo", "Info"),
        .dlg_text = tr("*CityFactoriesCompetitionCantCompleteDescription", "Cant complete order"),
        .button_text = tr("*CityFactoriesCompetitionCantCompleteGoTo", "Go to"),
        .on_ok_callback = [contest] {
            framework().windows().close_all_modals();
            show_factories_competition_dlg(contest, buildings_page_name);
        }});
}

void factories_competition_residence_orders_page::show_order_info_dlg(std::size_t index)
{
    if (m_is_locked)
        return;
    // Both callbacks are guarded because the dialog may still be open when the page has gone. The
    // first completes the order. The second builds the put anew at each call, from the counts that
    // the cell holds by then, and gives an empty optional without the page.
    show_dialog(order_info_dlg_name,
        order_info_dlg_params{m_orders[index].object, guard([this, index] { complete_order(index); }),
            guard_or(std::optional<vorn_command>(),
                [this, index] { return std::optional<vorn_command>(order_put(m_orders[index])); })});
}

void factories_competition_residence_orders_page::complete_order(std::size_t index)
{
    if (m_is_locked)
        return;
    const order_record& order = m_orders[index];
    // The confirmation may have stayed open while the storage changed: what is bought is worked out from the cell.
    if (!is_as_shown(order))
        return update_content();
    // The buying dialog leads here too, without passing the button's own test, so the test is
    // repeated: an order of which nothing is in storage is not bought as a whole.
    const bool has_stored_item =
        std::ranges::any_of(order.items, [](const order_item_record& item) { return item.barn_amount > 0; });
    if (!has_stored_item) {
        conlog("{}Cant complete order - no barn materials", order_info_prefix);
        return;
    }
    vorn_command command = order_put(order);
    const progress_widget bar(order.widget.find_child("progress_widget"));
    order.widget.find_child("progress_container_widget").show();
    bar.set_current_progress_time(0).set_all_progress_time(1).start_animation().force_progress();

    // The name is copied because the callbacks run later, when the record may no longer exist. The
    // refusal is logged even without the page, since only its inner part is guarded.
    const std::string order_type = order.object->type_name;
    // The lock comes before the sending, so that neither a second tap nor a storage change acts on
    // the page until the answer has been handled.
    lock_orders();
    schedule(std::move(command), guard([this, index, order_type] {
        // Each quest tag of the order fires an event of its own: the tags a and b give a:put and
        // b:put, each with a count of 1.
        if (const object_info* done = framework().object_factory().get_object_info_by_type_name(order_type))
            for (const std::string& tag : done->quest_tags)
                quests_processor().fire_event(tag + ":put", 1);
        on_order_done(index);
    }),
        [order_type, refused = guard([this, index] { on_order_refused(index); })] {
            conlog("{}put failed for order {}", page_prefix, order_type);
            refused();
        });
}

vorn_command factories_competition_residence_orders_page::order_put(const order_record& order) const
{
    // The put is built in this one place so that the dialog's dry run tries the same kind of
    // command that complete_order sends. With nothing missing, buy_materials is still added,
    // written from an empty list.
    vorn_command command = vorn_put_command(order.object->type_name, m_residence, game().room_id);
    command.add_param("buy_materials", write_buy_materials(missing_items(order.items)));
    return command;
}

void factories_competition_residence_orders_page::on_order_refused(std::size_t index)
{
    // A refused order leaves the page as it was before the tap: its bar goes and the cells are filled again, unlocked.
    if (index < m_orders.size())
        m_orders[index].widget.find_child("progress_container_widget").hide();
    m_is_locked = false;
    update_content();
}

void factories_competition_residence_orders_page::on_order_done(std::size_t index)
{
    const order_record& order = m_orders[index];
    const progress_widget bar(order.widget.find_child("progress_widget"));
    if (!bar)
        return;
    bar.start_animation().force_progress().set_finish_callback(guard([this, index] {
        const order_record& done = m_orders[index];
        done.widget.find_child("progress_container_widget").hide();
        // The points are read before update_content, which works points_amount out again with the
        // coefficient of that moment and could change what the tooltip says.
        const double points = done.points_amount;
        update_content();
        const widget progress = dialog().find_child("progress_widget");
        // Screen coordinates are used because the bar belongs to the dialog and the tooltip to the
        // page. The point passed on is the middle of the bar's lower edge.
        const rectangle area = progress.screen_rect();
        drop_tooltip(points, {area.x + area.width / 2, area.y + area.height});
        m_is_locked = false;
    }));
}

void factories_competition_residence_orders_page::lock_orders()
{
    m_is_locked = true;
    // The grey type is only the look; what stops a second put is the test of m_is_locked in
    // complete_order. The next update_content gives each button its type back.
    for (const widget& button : m_complete_buttons)
        button.set_button_type(city_theme_button_type::remove_gray);
}

void factories_competition_residence_orders_page::drop_tooltip(double points, vector2 position)
{
    const widget tooltip = page_widget().create_child("factories_competition_order_tooltip");
    const rectangle rect = tooltip.rect();
    const rectangle origin = page_widget().screen_rect();
    // The screen position is turned into one on the page, with the tooltip's middle on the point.
    // For the point 400, 120, a page at 100, 20 and a tooltip of 60 by 40 this gives 400 - 100 -
    // 30 = 270 and 120 - 20 - 20 = 80.
    tooltip.set_position({position.x - origin.x - rect.width / 2, position.y - origin.y - rect.height / 2});
    tooltip.find_child("icon").set_texture_name(get_competition_icon("competition_progress_icon"));
    tooltip.find_child("count").set_caption("+" + points_text(points));
    double height = dialog().find_child("progress_widget").rect().height;
    if (framework().device().is_tablet)
        height -= 10;
    using namespace animation;
    // The fade takes 0.2 + 0.3 + 0.2 = 0.7, as long as the drift that runs beside it. The event at
    // its end destroys the tooltip, so a changed duration has to be changed in both.
    tooltip.add_animator(
        group({sequence({alpha(0, 1, 0.2), pause(0.3), alpha(1, 0, 0.2), event([tooltip] { tooltip.destroy(); })}),
            translate({0, 0}, {0, height}, 0.7).use_sine_in_out()}));
}

void factories_competition_order_info_dlg::on_init_dialog()
{
    host().set_theme_flags(theme_flag_close);
    load_content(order_info_dlg_name);
    fill();
}

// The test for the button skips a notification that comes before the layout is loaded, when there
// are no widgets to fill.
void factories_competition_order_info_dlg::notify_callback(const notification& event)
{
    // A refusal, a command run again or a change from outside moves what the order lacks, and what it costs.
    if (event.is(events::country_state_changed) && find_child("action_button"))
        fill();
}

// Runs at the opening and again after changes, so a slot is set both ways: hidden once its item is
// no longer missing, and shown again by center_slots when it is.
void factories_competition_order_info_dlg::fill()
{
    const drop_rolls* rolls = order ? put_rolls(*order, order_info_prefix) : nullptr;
    if (!rolls)
        return;
    amount total_cost = 0;
    if (!rolls->empty()) {
        const widget container = find_child("order_items");
        std::vector<widget> shown;
        int slot_number = 0;
        for (const vorn_reward_item& item : rolls->front().items) {
            if (item.min_quantity >= 0)
                continue;
            const widget slot = container.find_child("order_item" + to_text(++slot_number));
            const object_info* info = framework().object_factory().get_object_info_by_type_name(item.type_name);
            // A quantity of -5 with 2 stored leaves 5 - 2 = 3 missing; at a cost_buy_real of 4
            // this adds 12 to the total. The count is read fresh from the storage, not from the
            // page's record.
            const amount missing = -item.min_quantity - game().get_barn_items_count_by_type_name(item.type_name);
            // An item without a slot is neither shown nor bought, so it costs nothing here.
            if (!slot || !info || missing <= 0) {
                slot.hide();
                continue;
            }
            total_cost += info->cost_buy_real * missing;
            slot.find_child("image").set_texture_name(info->shop_image_path);
            slot.find_child("count").set_caption("x" + to_text(missing));
            shown.push_back(slot);
        }
        center_slots(container, shown);
    }
    find_child("action_button_label")
        .set_label_data({ui_utils::get_device_texture_name("price_bucks_icon")},
            replace_fields(
                tr("*CityFactoriesCompetitionAddForLabel", "Buy for {tb_icon} {value}"), {{"value", total_cost}}));
    // The put's rules say whether the order is bought: where they lack only the tarvbucks, the tap leads to the shop.
    const rule_verdict verdict = ask_put();
    find_child("action_button")
        .set_active(verdict || verdict.is_refused_as(refusal_kind::money_short))
        .set_action([this, total_cost] { complete_action(total_cost); });
}

rule_verdict factories_competition_order_info_dlg::ask_put() const
{
    // The callback may be unset, or may give nothing because the page has gone; both are answered
    // with a refusal, without asking the command processor.
    const std::optional<vorn_command> command = put ? put() : std::nullopt;
    if (!command)
        return {.passes = false, .reason = "the orders page has gone"};
    return framework().cmd_processor().dry_run(*command);
}

void factories_competition_order_info_dlg::complete_action(amount /*total_cost*/)
{
    // The rules are asked again at the tap because money or storage may have moved since the
    // button was set up. Too few bucks opens the dialog for that, a pass runs the page's
    // complete_order, and another refusal does nothing; the dialog closes in each case.
    const rule_verdict verdict = ask_put();
    if (verdict.is_refused_as(refusal_kind::money_short))
        framework().dialogs().show_show_not_enough_bucks_dialog(shop_result_need_more_gold);
    else if (verdict && action)
        action();
    close();
}

} // namespace city::competitions::contest
