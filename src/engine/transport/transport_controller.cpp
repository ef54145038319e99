/*
 * Answers the research and craft windows from the research book and turns their buttons into
 * native commands. The query methods work out an item afresh from the book and its configuration,
 * so an item is a snapshot that goes stale when research moves on. Commands go through send, which
 * counts those still unanswered and calls m_on_update when one is answered. The same callback
 * fires when the research state is loaded, so a window should fetch its items again each time it
 * is called.
 */
#include "engine/transport/transport_controller.h"

#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/game_object.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/notifications.h"
#include "engine/scene/scene_view.h"
#include "engine/transport/country_view.h"
#include "engine/transport/research_book.h"
#include "engine/ui/balance_widget.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/windows.h"
#include "support/containers.h"

namespace city {
namespace {

// The ending that goto_factory_to_produce requires on an action and cuts off to get the contract's
// name.
constexpr std::string_view create_suffix = ":create";

const transport_research_config::train* find_train(const research_book& book, std::string_view train)
{
    return find_in(book.config().trains, train);
}

} // namespace

// The subscription is tied to m_life, as the lambda uses this object. The handler is called
// through a temporary made from m_on_update, so it may replace the member while it runs.
transport_controller::transport_controller(research_book& book, std::string transport_type)
    : transport_type(std::move(transport_type)), m_book(book)
{
    framework().notify_center().subscribe(m_life, [this](const notification& event) {
        if (event.is(research_state_loaded))
            call_if_set(callback(m_on_update));
    });
}

void transport_controller::set_correct_balance_widget_type(const widget& parent) const
{
    const balance_widget balance(parent.find_child("balance_widget"));
    balance.set_composition(balance_composition::gold).layout_controls().update_bucks(game().gold);
}

// Describes the research as a whole: need_level is the number of its levels.
// get_research_by_contract_name starts from this item and narrows it to one level.
research_item transport_controller::make_item(const transport_research_config::research& research) const
{
    research_item item;
    item.contract_name = research.contract_name;
    item.transport_type = research.transport_type;
    // Without an info for the contract, the name and the image keep their defaults and the rest is
    // still filled.
    if (const object_info* info = find_info(research.contract_name)) {
        item.name = info->description;
        item.image_name = info->shop_image_path;
    }
    item.current_level = m_book.level_of(research.contract_name);
    item.need_level = static_cast<int>(research.levels.size());
    item.research_in_progress = m_book.running_of(research.contract_name) != nullptr;
    // The levels are set above because is_complete() is asked of the item being built. A completed
    // research has no next level, so its requirements are not looked up.
    item.check_requires = !item.is_complete() && m_book.missing_for_next_level(research).empty();
    item.m_unlocks_for_start = research.unlocks_for_start;
    item.m_require_buildings = research.require_buildings;
    // Levels that unlock nothing are left out, so a position in this list is no level number:
    // unlocks "", "a", "b" give two entries while need_level is 3.
    for (const auto& level : research.levels)
        if (!level.unlock.empty())
            item.m_unlocks_complete.push_back(level.unlock);
    return item;
}

std::vector<research_item> transport_controller::fill_research(std::string_view type) const
{
    const std::string research_type = m_book.config().research_type(type);
    std::vector<research_item> items;
    // Both sides go through research_type, so transport types that share a research type are
    // listed together, in the order of the configuration.
    for (const auto& research : m_book.config().researches)
        if (m_book.config().research_type(research.transport_type) == research_type)
            items.push_back(make_item(research));
    return items;
}

void transport_controller::send(std::string_view command, std::string_view name, std::string_view value)
{
    // The same function is passed for both callbacks of schedule, so either of them takes the
    // count down. The count drops before the window is told, so the window already sees the new
    // state. The guard ties the function to this controller's life.
    const auto update = m_life.guard([this] {
        --m_unanswered;
        call_if_set(callback(m_on_update));
    });
    // Counted before the command is scheduled, so that an answer cannot take the count down before
    // it has gone up.
    ++m_unanswered;
    schedule(vorn_command::native(std::string(command), {{name, value}}), update, update);
}

void transport_controller::start_research(const research_item& item)
{
    send(transport_commands::start_research, "contract_name", item.contract_name);
}

void transport_controller::force_research(const research_item& item)
{
    // The speed-up's own rules say whether the gold is enough for what it takes now.
    const rule_verdict verdict = framework().cmd_processor().dry_run(
        vorn_command::native(std::string(transport_commands::force_research), {{"contract_name", item.contract_name}}));
    // Only a lack of gold is handled here. A command refused for another reason is still sent, and
    // its answer reaches the window through send.
    if (!verdict.is_refused_as(refusal_kind::money_short))
        return send(transport_commands::force_research, "contract_name", item.contract_name);
    framework().dialogs().show_show_not_enough_bucks_dialog(shop_result_need_more_gold);
    // Nothing changed, but the window has begun to show the speed-up and waits to hear back before it offers it again.
    framework().post(m_life.guard([this] { call_if_set(callback(m_on_update)); }));
}

amount transport_controller::research_force_price(const research_item& item) const
{
    // An unknown research costs 0.
    const auto* research = m_book.config().find_research(item.contract_name);
    return research ? m_book.force_price(*research) : 0;
}

millis transport_controller::research_in_progress_time(const research_item& item) const
{
    const auto* running = m_book.running_of(item.contract_name);
    // A research whose time is up but which still counts as running gives 0 instead of a negative
    // time. One that is not running gives 0 too, so 0 alone does not tell them apart.
    return running ? std::max<millis>(m_book.time_left(*running), 0) : 0;
}

std::int64_t transport_controller::research_length_time(const research_item& item) const
{
    const auto* research = m_book.config().find_research(item.contract_name);
    // In whole seconds, unlike research_in_progress_time, which gives milliseconds. The division
    // drops the rest: 90500 ms are 90 seconds.
    return research ? research->length / ms_per_second : 0;
}

bool transport_controller::is_heed_highlight(const research_item& item) const
{
    if (item.is_complete())
        return true;
    // The item's own flag covers only this research; has_progress_research also rules out another
    // one of the same research type.
    return item.check_requires && !item.research_in_progress && !has_progress_research(item.transport_type);
}

bool transport_controller::has_progress_research(std::string_view type) const
{
    return m_book.running_for(m_book.config().research_type(type)) != nullptr;
}

std::optional<research_item> transport_controller::get_research_by_contract_name(
    std::string_view contract, std::string_view ref) const
{
    // An empty ref is refused because levels without an unlock hold an empty text and would match
    // it.
    const auto* research = m_book.config().find_research(contract);
    if (!research || ref.empty())
        return std::nullopt;
    const auto level = std::ranges::find(research->levels, ref, &transport_research_config::level::unlock);
    if (level == research->levels.end())
        return std::nullopt;

    research_item item = make_item(*research);
    const int done = item.current_level;
    const auto* running = m_book.running_of(contract);
    // Levels count from 1 and positions from 0. With unlocks a, b, c and the ref "b", need_level
    // is 2. After three levels done, current_level is cut to 2, so the item reads as complete.
    item.need_level = static_cast<int>(level - research->levels.begin()) + 1;
    item.current_level = std::min(done, item.need_level);
    item.research_in_progress = running && running->level == item.need_level;
    // Only the level right after the last one done can be ready. For level 2 that means exactly
    // one level done; with none done, level 1 comes first and this stays false. It replaces the
    // flag from make_item, which speaks of the next level whichever that is.
    item.check_requires = done == item.need_level - 1 && m_book.missing_for_next_level(*research).empty();
    return item;
}

bool transport_controller::research_done(const research_item& item) const
{
    // Asks the book for the level instead of trusting the item's current_level, which may be out
    // of date. For an item narrowed to one unlock, need_level is that unlock's level.
    return m_book.level_of(item.contract_name) >= item.need_level;
}

std::optional<craft_item> transport_controller::fill_craft(std::string_view ref) const
{
    const auto* drawing = find_in(m_book.config().drawings, ref);
    if (!drawing)
        return std::nullopt;
    const std::string missing = m_book.missing_for_drawing(*drawing);
    // Nothing may be missing, and the game must not hold an unlocker for this ref already. In that
    // second case the item cannot be crafted, yet its missed_description stays empty.
    craft_item item{.ref = std::string(ref), .can_be_crafted = missing.empty() && !game().get_unlocker(ref)};
    if (!missing.empty()) {
        const object_info* info = find_info(missing);
        const bool lacks_research =
            std::ranges::find(drawing->requires_unlocks, missing) != drawing->requires_unlocks.end();
        // A missing unlock takes the drawing's own text. Other missing things take the description
        // of their object type, or their bare name if there is no such type.
        item.missed_description = lacks_research ? drawing->missed_description : info ? info->description : missing;
    }
    return item;
}

void transport_controller::produce_craft(std::string_view ref)
{
    send(transport_commands::produce_craft, "klass", ref);
}

void transport_controller::goto_factory_to_produce(std::string_view action) const
{
    if (!action.ends_with(create_suffix))
        return errlog("[transport_controller] no create action: {}", action);
    // For "x_contract:create" the contract is "x_contract" and the train "x". The cut is made at
    // the last "_contract"; a name without it is kept whole.
    const std::string contract(action.substr(0, action.size() - create_suffix.size()));
    const std::string train = contract.substr(0, contract.rfind("_contract"));
    const auto* config = find_train(m_book, train);
    if (!config || config->factory.empty())
        return errlog("[transport_controller] no factory builds {}", train);

    // Windows close only after the train and its factory are known, so an action that leads
    // nowhere leaves them open. A factory on the field is focused and shows its contract;
    // otherwise the shop opens on the factory.
    framework().windows().close_all_modals();
    if (const game_object* factory = misc_functions::find_object_on_field(config->factory)) {
        framework().scene_view().focus_on_object(*factory);
        country_view::show_contracts_shop(factory->id(), false, {contract});
    } else {
        framework().dialogs().show_object_in_shop_dialog(config->factory);
    }
}

std::optional<amount> transport_controller::get_passangers_productivity(std::string_view train) const
{
    // No value comes back for an unknown train and for one whose configuration lacks the figure,
    // which keeps both apart from a real 0. The two methods below work the same way.
    const auto* config = find_train(m_book, train);
    return config ? config->passengers : std::nullopt;
}

std::optional<amount> transport_controller::get_income_coins(std::string_view train) const
{
    const auto* config = find_train(m_book, train);
    return config ? config->coins : std::nullopt;
}

std::optional<amount> transport_controller::get_max_stops(std::string_view train) const
{
    const auto* config = find_train(m_book, train);
    return config ? config->stops : std::nullopt;
}

} // namespace city
