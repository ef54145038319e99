/*
 * Sells the event's offers for its currency. `init_page` reads the offers, finds where the
 * currency is earned, then fills the list and the balance. `m_items` and `m_offered` run in
 * parallel, and a dry run of the buy command decides whether a button is active. A tap leads to a
 * scheduled command, directly or through the chest window; `m_is_buy_item` marks it as under way
 * until `on_complete_end_buying` clears it and redraws. Top widgets that an animation has lifted
 * are kept in a map of timers, which the timer pass counts down and `clear` empties.
 */
#include "competitions/event_pages/lost_island_store_page.h"

#include "competitions/competition_scripting_manager.h"
#include "competitions/event_pages/event_quest_fields.h"
#include "core/city_utils.h"
#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/commands/command_processor.h"
#include "engine/commands/native_commands.h"
#include "engine/competitions/competition_config.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/drop.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/model/rooms.h"
#include "engine/model/rooms_api.h"
#include "engine/platform/sound.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/info_plate.h"
#include "engine/ui/windows.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::competitions {
namespace {

constexpr millis timer_period = 300;
// Larger than the 0 that a record's time is set to before clearing, so one countdown by it takes
// the record below zero and restores its widget.
constexpr double clearing_seconds = 2;
constexpr std::string_view chest_animation = "chest";

template <class... Args>
void log_error(std::string_view operation, fmt::format_string<Args...> format, Args&&... args)
{
    errlog("[lost_island_store_page::{}] {}", operation, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void log_progress(std::string_view operation, fmt::format_string<Args...> format, Args&&... args)
{
    vrblog("general", "[lost_island_store_page::{}] {}", operation, fmt::format(format, std::forward<Args>(args)...));
}

/// Of an event currency: where it is found, and what the store says of it.
struct currency_gui_options {
    // One box's texts and the place it leads to. Each field may be missing on its own, and the
    // readers then fall back field by field.
    struct options {
        explicit options(json_view source)
            : is_given(static_cast<bool>(source)), text_info(source["text_info"].as_text()),
              text_button(source["text_button"].as_text()), navigate_tag(source["navigate_tag"].as_text())
        {
            if (const auto room = source["navigate_room"].as_integer())
                navigate_room = static_cast<int>(*room);
        }

        // Tells a missing set from one that is there but names no texts; `box_texts` keeps its
        // defaults in both cases.
        bool is_given;
        std::optional<std::string> text_info; ///< Keys of server texts.
        std::optional<std::string> text_button;
        std::optional<int> navigate_room;
        std::optional<std::string> navigate_tag;
    };

    explicit currency_gui_options(json_view source)
        : on_add(source["on_add_gui_options"]), not_enough(source["not_enough_gui_options"]),
          shop_small_image_path(source["shop_small_image_path"].text())
    {
    }

    options on_add;
    options not_enough;
    std::string shop_small_image_path;
};

/// Of what a chest holds.
struct chest_content_facts {
    explicit chest_content_facts(json_view source) : item_type(source["item_type"].text()) {}

    std::string item_type; ///< "competition_point" for the points of a competition.
};

const shop_offer_info& offer_of(const object_info& info)
{
    return info.facet<shop_offer_info>();
}

/// Server texts where the options name them, else the defaults.
std::pair<std::string, std::string> box_texts(
    const currency_gui_options::options* options, std::string text, std::string label)
{
    if (options && options->is_given) {
        // The two texts are replaced independently: options that name only `text_button` change
        // the label and keep the default text.
        if (options->text_info)
            text = get_client_string(*options->text_info);
        if (options->text_button)
            label = get_client_string(*options->text_button);
    }
    return {std::move(text), std::move(label)};
}

void focus_on_cave(const std::optional<std::string>& tag)
{
    if (!tag || tag->empty()) {
        log_error("focus_on_cave", "cave quest tag is empty, skip");
        return;
    }
    // When nothing is found for the tag, the view stays where it is and no line is logged.
    if (const auto found = city_utils::fast_move_logic(*tag, *tag))
        framework().scene_view().focus_on_object(found->game_object, true);
}

/// Closing the windows ends the store page too: this holds values only.
void go_to_cave(const std::optional<std::string>& tag, int room_id)
{
    framework().windows().close_all_modals();
    if (!tag || tag->empty()) {
        log_error("go_to_cave", "cave quest tag is empty, skip");
        return;
    }
    // No room change is needed for the "none" room or the current one, so the view moves at once.
    // Otherwise the focus waits for the room to be entered, and the callback holds its own copy of
    // the tag.
    if (room_id == vorn_city_tarvelund_room_none || room_id == game().room_id)
        return focus_on_cave(tag);
    conlog("[lost_island_store_page::go_to_cave] go to target room with id = {}", room_id);
    framework().rooms_api().enter_room(
        room_id, [tag] { focus_on_cave(tag); }, [] { framework().rooms_api().show_need_connect_message(false); });
}

} // namespace

// Reorders each page so that offers read row by row in a list that places its cells column by
// column. With 6 cells in 2 rows, A B C D E F becomes A D B E C F: the top row shows A B C and the
// bottom row D E F.
std::vector<shop_entry> order_offers(std::vector<shop_entry> sorted, int count, int rows)
{
    // One row needs no reordering, and a page that doesn't divide into whole rows can't be
    // reordered. The check also keeps a zero `count` from looping forever below and a zero `rows`
    // from being divided by.
    if (rows <= 1 || count <= 0 || count % rows != 0)
        return sorted;
    std::vector<shop_entry> ordered;
    for (std::size_t first = 0; first < sorted.size(); first += count) {
        const int on_page = static_cast<int>(std::min<std::size_t>(count, sorted.size() - first));
        // A last page that is not full uses as few columns as hold it, rounded up: 5 offers in 2
        // rows take 3 columns. Then `full_rows` is 5 - 2 * 2 = 1, so the top row has 3 offers and
        // the bottom one 2, and A B C D E becomes A D B E C.
        const int columns = on_page == count ? count / rows : (on_page + rows - 1) / rows;
        const int full_rows = on_page - (columns - 1) * rows;
        std::vector<const shop_entry*> page(on_page);
        // Rows up to `full_rows` have one offer more than the rest, which adds up to exactly
        // `on_page`. Each slot of `page` is therefore filled once, and no null pointer is left for
        // the copy below.
        for (int next = 0, row = 1; row <= rows; ++row)
            for (int column = 1; column <= (row <= full_rows ? columns : columns - 1); ++column)
                page[(column - 1) * rows + row - 1] = &sorted[first + next++];
        for (const shop_entry* entry : page)
            ordered.push_back(*entry);
    }
    return ordered;
}

// Building the page.

widget lost_island_store_page::init_page(const event_page_args& args)
{
    // The steps below depend on their order: `read_shop` finds the offers and the currency,
    // `find_cave` reads the currency, and the caption needs the list from `set_up_list` to know
    // whether the offers fit.
    const widget page = create_page_widget(lost_island_store_page_name, args.tag);
    m_mine_name = args.mine_name.value_or("");
    read_shop();
    find_cave();
    set_up_list(page);
    // The short caption goes with a store of more offers than fit at once, the same condition
    // under which `set_up_list` shows the pager.
    if (m_currency_info)
        page.child(m_spinboard && m_items.size() > static_cast<std::size_t>(m_spinboard.visible_count())
                    ? "you_have_label_short"
                    : "you_have_label")
            .show()
            .set_caption(m_currency_info->description_text);
    set_up_balance(page);
    return page;
}

// Every early return leaves a page that can still be shown: without the event there are no offers,
// and without the currency there is no price image and the balance is 0.
void lost_island_store_page::read_shop()
{
    const vorn_quest* event_quest = quests_processor().get_quest_by(context().event_id);
    if (event_quest)
        m_event_name = event_quest->event;
    const vorn_quest_event* event = event_quest ? quests_processor().get_event_by_name(m_event_name) : nullptr;
    if (!event)
        return;
    const auto& facts = facts_of_event(*event);
    m_items = shop::enum_shop_category(facts.shop_department, facts.shop_sub_department);
    // A stable sort keeps offers of equal order as the shop category gave them.
    std::ranges::stable_sort(m_items, {}, &shop_entry::sort_order);
    if (m_items.empty())
        return;
    const object_info* first = find_info(m_items.front().object_type);
    if (!first) {
        log_error("init_store_page", "can't get info for shop item {}", m_items.front().object_type);
        return;
    }
    // The currency of the first offer stands for the whole store, so the offers of one event are
    // expected to share it.
    m_currency_info = find_info(offer_of(*first).currency_name);
    if (!m_currency_info)
        log_error("init_store_page", "can't get currency info by type {}", offer_of(*first).currency_name);
}

// Looks for the room and the tag in three places: the currency's `on_add` options, its
// `not_enough` options, then the event's link updates with the room's own options. The boxes need
// both values to lead the player to the cave.
void lost_island_store_page::find_cave()
{
    if (m_currency_info) {
        const auto& options = m_currency_info->facet<currency_gui_options>();
        m_target_room_id = options.on_add.navigate_room;
        m_cave_quest_tag = options.on_add.navigate_tag;
        if (!m_target_room_id || !m_cave_quest_tag) {
            log_error("find_cave",
                "can't get target room id or cave quest tag from currency on add gui options by "
                "type {}",
                m_currency_info->type_name);
            // Only the missing value is taken from the second set, so a room from one and a tag
            // from the other may be combined.
            if (!m_target_room_id)
                m_target_room_id = options.not_enough.navigate_room;
            if (!m_cave_quest_tag)
                m_cave_quest_tag = options.not_enough.navigate_tag;
        }
    }
    if (m_target_room_id && m_cave_quest_tag)
        return;
    log_error("find_cave", "can't get target room id or cave quest tag from currency on not enough gui options");

    const event_link_updates* updates = get_event_link_updates(context().event_id);
    if (!updates) {
        log_error("find_cave", "can't get quest updates for event with id = {}", context().event_id);
        return;
    }
    // This replaces a room that the currency may have given, because the tag taken below belongs
    // to the room of the link updates and the two have to match.
    m_target_room_id = updates->room_id;
    if (!m_target_room_id) {
        log_error("find_cave", "can't get target room id for event with id = {}", context().event_id);
        return;
    }
    const room_info* room = get_room_info(*m_target_room_id);
    if (!room) {
        log_error("find_cave", "can't get room date for target room with id = {}", *m_target_room_id);
        return;
    }
    m_cave_quest_tag = room->get_gui_options().special_button_object;
}

void lost_island_store_page::set_up_list(const widget& page)
{
    const widget found = page.find_child("spinboard");
    if (!found)
        return;
    m_spinboard = list_widget(found);
    // The order needs the list's page size and rows, so it follows the creation of the list. It
    // has to come before `ask_offers` and the first cell, because positions, cell tags and
    // `m_offered` all refer to the reordered offers.
    m_items = order_offers(std::move(m_items), m_spinboard.visible_count(), m_spinboard.rows_count());
    ask_offers();
    m_spinboard.set_delegate({.get_cell_count = [this] { return count_of(m_items); },
        .create_cell = [this](const widget& list, int index,
                           const rectangle& rect) { return create_cell(list, index, rect); }});
    if (m_items.size() > static_cast<std::size_t>(m_spinboard.visible_count())) {
        const widget pager = page.child("spinboard_pager").show();
        pager_widget(pager).bind(m_spinboard);
    }
}

void lost_island_store_page::set_up_balance(const widget& page)
{
    const widget found = page.find_child("balance_widget");
    if (!found)
        return;
    m_balance_widget = balance_widget(found);
    m_balance_widget.set_composition(balance_composition::ancient_coins).layout_controls();
    if (m_currency_info)
        m_balance_widget.set_ancient_coins_image(m_currency_info->facet<currency_gui_options>().shop_small_image_path);
    m_balance_widget.set_ancient_coins_label(balance());
    m_balance_widget.set_add_button_callback([this] { show_cave_dialog(); });
}

amount lost_island_store_page::balance() const
{
    if (!m_currency_info) {
        log_error("get_balance", "currency info is empty");
        return 0;
    }
    return game().get_barn_items_count_by_type_name(m_currency_info->type_name);
}

// Cells.

const shop_entry* lost_island_store_page::entry_at(int position) const
{
    // Positions count from 1: the list's index 0 is position 1, the cell tagged "cell_1" and
    // `m_offered[0]`. Position 0 or one past the end gives null.
    return position >= 1 ? element_at(m_items, position - 1) : nullptr;
}

const object_info* lost_island_store_page::offer_info(int position) const
{
    const shop_entry* entry = entry_at(position);
    return entry ? find_info(entry->object_type) : nullptr;
}

// A purchase is a create command for the offer's own type in the current room; the target item is
// only what the player sees. An unknown offer gives no command.
std::optional<vorn_command> lost_island_store_page::buy_command(int position) const
{
    const object_info* offer = offer_info(position);
    if (!offer)
        return std::nullopt;
    return vorn_create_command(offer->type_name, {0, 0}, false, game().room_id);
}

// Asks the command rules themselves by a dry run instead of comparing the price with the balance,
// so a button also follows whatever else would refuse the purchase.
bool lost_island_store_page::rules_take(int position) const
{
    const std::optional<vorn_command> command = buy_command(position);
    return command && framework().cmd_processor().dry_run(*command).passes;
}

void lost_island_store_page::ask_offers()
{
    // While a purchase is under way the earlier answers stay, so the buttons don't change in the
    // middle of it. A different number of offers forces new answers, which keeps the two vectors
    // the same length.
    if (m_is_buy_item && m_offered.size() == m_items.size())
        return;
    m_offered.assign(m_items.size(), false);
    for (int position = 1; position <= count_of(m_items); ++position)
        m_offered[static_cast<std::size_t>(position - 1)] = rules_take(position);
}

widget lost_island_store_page::create_cell(const widget& list, int index, const rectangle& rect)
{
    const int position = index + 1;
    if (!entry_at(position)) {
        log_error("create_cell", "loc idx is wrong: {}", position);
        return list.create_child(rect);
    }
    const widget cell = list.create_child("lost_island_store_cell", rect);
    // The tag is set before the checks below, so even a cell left half filled is found later by
    // the refresh and the flight.
    cell.set_tag(fmt::format("cell_{}", position));
    const object_info* offer = offer_info(position);
    if (!offer) {
        log_error("create_cell", "can't get info for shop item {}", entry_at(position)->object_type);
        return cell;
    }
    const shop_offer_info& terms = offer_of(*offer);
    const object_info* item = find_info(terms.target_item);
    if (!item) {
        log_error("create_cell", "can't get target info by type {}", terms.target_item);
        return cell;
    }

    cell.child("caption_label").set_caption(item->description);
    if (terms.item_quantity > 1)
        cell.child("quantity_label").set_caption(fmt::format("x{}", terms.item_quantity));
    else
        cell.child("quantity_bg").hide();
    cell.child("cell_texture").set_ready_progress_as_indicator().set_texture_name(item->shop_image_path);

    // Offers with "chest" in their type name and items of the "new_year_item" department get no
    // property plate and leave the "experience" widget as it is.
    const bool has_properties =
        item->shop_department != "new_year_item" && offer->type_name.find("chest") == std::string::npos;
    const widget properties = cell.find_child("property_widget");
    const widget background = cell.find_child("cell_bg");
    if (has_properties && properties && background) {
        rectangle at = properties.rect();
        // The plate is added to the cell itself, so the background's offset is added: 10 within a
        // background at 5 gives 15.
        at.x += background.rect().x;
        misc_functions::add_shop_item_with_count_property_widget(
            cell, at, terms.target_item, terms.item_quantity > 1 ? std::optional(terms.item_quantity) : std::nullopt);
        cell.child("experience").hide();
    }

    const widget price = cell.child("buy_label").set_use_textures(true);
    std::vector<std::string> images;
    if (m_currency_info)
        images.push_back(m_currency_info->facet<currency_gui_options>().shop_small_image_path);
    // The label's own caption is the template: its "quantity_tb" field is replaced by the price,
    // and the currency's image goes along when the currency is known.
    price.set_label_data(std::move(images), replace_fields(price.caption(), {{"quantity_tb", terms.cost_by_currency}}));

    const bool can_pay = index < std::ssize(m_offered) && m_offered[static_cast<std::size_t>(index)];
    // An inactive button still answers a tap. Both buttons pass on the state they were drawn with,
    // which `on_offer_tap` compares with the rules.
    for (const std::string_view tag : {"cell_button", "buy_button"})
        cell.child(tag)
            .set_action([this, position] { on_offer_tap(position, true); })
            .set_unactive_action([this, position] { on_offer_tap(position, false); })
            .set_active(can_pay);
    return cell;
}

// Buying.

void lost_island_store_page::on_offer_tap(int position, bool shown_payable)
{
    // The balance may have changed since the buttons were drawn, by an answer or a state: a tap acts on what the
    // store shows, and otherwise shows the store as it is now.
    const object_info* offer = m_is_buy_item ? nullptr : offer_info(position);
    // If a button was drawn active and the rules now refuse, the tap only redraws the store and
    // buys nothing. During a purchase `offer` is null, so this check is skipped and the handlers
    // below log the tap and drop it.
    if (offer && rules_take(position) != shown_payable)
        return update_store_page();
    if (shown_payable)
        on_buy_item(position);
    else
        on_buy_item_unactive();
}

void lost_island_store_page::on_buy_item(int position)
{
    const object_info* offer = offer_info(position);
    if (!offer) {
        log_error("on_buy_item", "idx is wrong: {} doesn't belong to the set [ 1 .. {} ] or item is empty", position,
            count_of(m_items));
        return;
    }
    if (m_is_buy_item) {
        log_progress("on_buy_item", "buying item is in process, skip buying");
        return;
    }
    log_progress("on_buy_item", "try to buy item {}", offer->type_name);
    // A chest sends no command yet: its window opens first and sends the command from its
    // callback.
    if (offer_of(*offer).create_animation == chest_animation)
        buy_chest(position);
    else
        send_create_cmd(position, true);
}

void lost_island_store_page::send_create_cmd(int position, bool with_animation)
{
    const object_info* offer = offer_info(position);
    if (!offer) {
        log_error("send_create_cmd", "wrong command");
        return;
    }
    // The command exists here because `buy_command` is empty only for an unknown offer, which was
    // ruled out just above.
    vorn_command command = *buy_command(position);
    // With the animation, success and failure go to separate handlers, and a success ends only
    // after the flight. Without it both outcomes end the purchase directly.
    if (with_animation) {
        command.append_complete_callback(guard([this, position] { on_buy_item_success(position); }));
        command.append_error_callback(guard([this, position] { on_buy_item_error(position); }));
    } else {
        command.append_complete_callback(guard([this] { on_complete_end_buying(); }));
        command.append_error_callback(guard([this] { on_complete_end_buying(); }));
    }
    // Set before the command is scheduled, since the callbacks clear it; set afterwards, an answer
    // that came at once would leave the store busy.
    m_is_buy_item = true;
    m_buying_cost = offer_of(*offer).cost_by_currency;
    framework().sound().play_sample("menu_action");
    framework().cmd_processor().schedule(std::move(command));
}

void lost_island_store_page::on_buy_item_success(int position)
{
    if (!entry_at(position)) {
        log_error("on_buy_item_success", "idx is wrong: {}", position);
        return;
    }
    if (!dialog().attached()) {
        log_error("on_buy_item_success", "dialog is empty");
        return;
    }
    log_progress("on_buy_item_success", "has successfully bought {}", entry_at(position)->object_type);
    if (!m_barn_animator)
        m_barn_animator.emplace();
    // When no flight can start, the purchase has to be ended here, as the flight's callback would
    // otherwise do it. Without that the store would go on refusing taps.
    if (!start_fly_animation(position))
        on_complete_end_buying();
}

bool lost_island_store_page::start_fly_animation(int position)
{
    // A flight that is under way ends this purchase too.
    if (m_barn_animator->animation_started())
        return true;
    const object_info* offer = offer_info(position);
    if (!offer) {
        log_error("show_fly_animation", "can't get info for reward");
        return false;
    }
    // The cell is looked up by tag at this moment, so one that the list doesn't hold now means no
    // flight, and the caller ends the purchase.
    const widget cell = m_spinboard.find_child(fmt::format("cell_{}", position));
    if (!cell) {
        log_error("show_fly_animation", "can't get cell by idx {}", position);
        return false;
    }
    rectangle start = cell.rect();
    // The dialog's position is added to the cell's to get the flight's start: a cell at x 40 in a
    // dialog at x 100 starts it at 140.
    start.x += dialog().rect().x;
    start.y += dialog().rect().y;
    m_barn_animator->set_rewards_data({offer_of(*offer).target_item}, {start});
    m_barn_animator->show_barn_update_animation(
        {.close_window = false, .disable_dialog = true, .disable_button = false, .callback = guard([this] {
             on_complete_end_buying();
         })},
        dialog());
    return true;
}

void lost_island_store_page::on_buy_item_error(int position)
{
    if (!entry_at(position)) {
        log_error("on_buy_item_error", "idx is wrong: {}", position);
        return;
    }
    log_error("on_buy_item_error", "can't buy item {}", entry_at(position)->object_type);
    on_complete_end_buying();
}

void lost_island_store_page::on_complete_end_buying()
{
    if (!dialog().attached()) {
        log_error("on_complete_end_buying", "dialog is empty");
        return;
    }
    // Must be cleared before the refresh: while it is set, `ask_offers` keeps the old answers and
    // the buttons would not show the new balance.
    m_is_buy_item = false;
    update_store_page();
}

void lost_island_store_page::page_notify(const notification& event)
{
    // A store without its currency has nothing to show again. A purchase under way shows at its end, whether it came
    // through or not; what else changes the balance meanwhile, a refusal or an answer, shows at once.
    if (event.is(events::country_state_changed) && dialog().attached() && m_currency_info)
        update_store_page(false);
}

// Changes the existing cells in place: only the balance label and the active state of the buttons
// are set. A missing cell or offer is skipped and the rest still updated; `reports_missing`
// decides only whether that is logged.
void lost_island_store_page::update_store_page(bool reports_missing)
{
    if (m_balance_widget)
        m_balance_widget.set_ancient_coins_label(shown_balance());
    if (!m_spinboard) {
        if (reports_missing)
            log_error("update_store_page", "spinboard is empty");
        return;
    }
    ask_offers();
    for (int position = 1; position <= count_of(m_items); ++position) {
        const widget cell = m_spinboard.find_child(fmt::format("cell_{}", position));
        if (!cell) {
            if (reports_missing)
                log_error("update_store_page", "can't get cell by id {}", position);
            continue;
        }
        const object_info* offer = offer_info(position);
        if (!offer) {
            if (reports_missing)
                log_error("update_store_page", "item with id = {}: can't get info for shop item", position);
            continue;
        }
        // In range for each position, because `ask_offers` has just left one answer per offer.
        const bool can_pay = m_offered[static_cast<std::size_t>(position - 1)];
        cell.child("cell_button").set_active(can_pay);
        cell.child("buy_button").set_active(can_pay);
    }
}

void lost_island_store_page::buy_chest(int position)
{
    // The pointer is used without a check, so the caller must pass a position with a known offer,
    // as `on_buy_item` does.
    const object_info* offer = offer_info(position);
    const drop_rolls& rolls = offer->get_drop_action_rolls("create");
    if (rolls.empty())
        return;
    const item_amounts contents = check_drop_rolls_all_rewards(rolls);
    // The chest window is given one content only, the first entry with a positive amount. A chest
    // without one opens no window.
    const auto held = std::ranges::find_if(contents, [](const auto& entry) { return entry.second > 0; });
    if (held == contents.end())
        return;
    mine_chest_dlg_params params;
    params.item_name = held->first;
    params.item_count = held->second;
    if (const object_info* content = find_info(held->first);
        content && content->facet<chest_content_facts>().item_type == "competition_point") {
        const vorn_quest_event* event =
            quests_processor().get_event_by_name(content->facet<competition_points_info>().event_name);
        if (event && event->quest_event_base)
            params.item_count = to_whole(static_cast<double>(params.item_count) *
                competition_scripting().get_competition_actions_coefficient(event->quest_event_base->id));
    }
    count_down_lifted(0);
    // Any time left is cut to 0 and then counted down by 2, which gives -2 and puts every lifted
    // widget back before the chest window opens. Zero alone would not do, as only times below zero
    // are restored.
    for (auto& [tag, record] : *m_top_gui_complete_anims_timers)
        record.time = 0;
    count_down_lifted(clearing_seconds);

    params.purchased_at_the_store = true;
    params.mine_name = m_mine_name;
    params.event_name = m_event_name;
    params.top_gui_complete_anims_timers = m_top_gui_complete_anims_timers;
    // The purchase starts only when this callback runs, so until then `m_is_buy_item` stays false.
    // It goes without the flight animation.
    params.on_open_chest_callback = guard([this, position] { send_create_cmd(position, false); });
    show_dialog(mine_chest_dlg_name, std::move(params));
}

// The currency's boxes, and the cave.

void lost_island_store_page::on_buy_item_unactive()
{
    if (m_is_buy_item) {
        log_progress("on_buy_item_unactive", "buying item is in process, skip showing dialog");
        return;
    }
    framework().sound().play_sample("error");
    // Without a currency there are no options, and the default texts are shown.
    const auto* options = m_currency_info ? &m_currency_info->facet<currency_gui_options>().not_enough : nullptr;
    auto [text, label] = box_texts(
        options, "Not enough ancient coins! They can be found in the Mysterious Cave.", "To the Mysterious Cave");
    framework().dialogs().show_msgbox_ex_dlg(
        tr("*CommonBuyError", "Error"), std::move(text), "", go_action(), std::move(label));
}

void lost_island_store_page::show_cave_dialog()
{
    // The same box as for a refused purchase, but with the `on_add` texts and an information
    // title; it also opens while a purchase is under way.
    const auto* options = m_currency_info ? &m_currency_info->facet<currency_gui_options>().on_add : nullptr;
    auto [text, label] =
        box_texts(options, "Ancient coins can be found in the Mysterious Cave.", "To the Mysterious Cave");
    framework().dialogs().show_msgbox_ex_dlg(
        tr("*CityInformationButtonText", "Info"), std::move(text), "", go_action(), std::move(label));
}

callback lost_island_store_page::go_action() const
{
    // The box may outlive the window, as when the room changes under it: its button still leads to the cave.
    return [event_id = context().event_id, tag = m_cave_quest_tag,
               room_id = m_target_room_id.value_or(vorn_city_tarvelund_room_none)] {
        // The event is looked up again at the tap, so a box left open past its end has a button
        // that leads nowhere.
        if (get_quest_remaining_time(quests_processor().get_quest_by(event_id)) > 0)
            go_to_cave(tag, room_id);
    };
}

// Time.

void lost_island_store_page::on_page_timer(millis tick)
{
    if (!dialog().attached())
        return;
    if (m_num_tick == 0)
        m_num_tick = tick + timer_period;
    if (tick <= m_num_tick)
        return;
    // The first counted pass has no earlier tick and takes off 0 seconds; a pass 300 ms later
    // takes off the time that really went by, 0.3 seconds, whatever the rate of the passes.
    const millis last = m_last_tick.value_or(tick);
    m_last_tick = tick;
    count_down_lifted(static_cast<double>(tick - last) / ms_per_second);
}

void lost_island_store_page::count_down_lifted(double seconds)
{
    auto& lifted = *m_top_gui_complete_anims_timers;
    for (auto record = lifted.begin(); record != lifted.end();) {
        record->second.time -= seconds;
        // Only a time below zero ends a record: 0.5 less 0.5 leaves 0, and the record waits for
        // the next countdown. The widget goes back to its old parent before the erase, because the
        // record holds both, and `erase` returns the next record to go on with.
        if (record->second.time < 0) {
            record->second.lifted.set_parent(record->second.old_parent);
            record = lifted.erase(record);
        } else {
            ++record;
        }
    }
}

void lost_island_store_page::clear()
{
    m_currency_info = nullptr;
    m_target_room_id.reset();
    m_cave_quest_tag.reset();
    m_balance_widget = {};
    m_spinboard = {};
    m_is_buy_item = false;
    m_items.clear();
    m_offered.clear();
    // The lifted widgets belong to other parents than this page, so they are put back here; with
    // the page gone no timer pass would do it.
    for (auto& [tag, record] : *m_top_gui_complete_anims_timers)
        record.time = 0;
    count_down_lifted(clearing_seconds);
}

} // namespace city::competitions
