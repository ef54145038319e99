/*
 * Keeps the list of planned sales that arrives with the game state and asks for their start one at
 * a time. Reading the state replaces the list and turns its relative times into absolute ones.
 * After a change of state the first entry that passes the checks is sent as a start command, and a
 * mark under its sale id keeps later changes from sending it again meanwhile. The command's
 * handler, not this class, takes the started entry out of the list.
 */
#include "offers/restarts/restart_event_sales_scripting_manager.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/sales.h"
#include "engine/model/state_node.h"
#include "engine/quests/quests_processor.h"
#include "offers/restarts/start_event_sale_cmd.h"
#include "support/json.h"

namespace city::offers {
namespace {

constexpr std::string_view sales_node = "restart_events_sales";

template <class... Args>
void info(fmt::format_string<Args...> format, Args&&... args)
{
    vrblog("general", "[restart_event_sales_scripting_manager] {}", fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void error(fmt::format_string<Args...> format, Args&&... args)
{
    errlog("[restart_event_sales_scripting_manager] {}", fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void print(fmt::format_string<Args...> format, Args&&... args)
{
    conlog("[restart_event_sales_scripting_manager] {}", fmt::format(format, std::forward<Args>(args)...));
}

double server_time_ms()
{
    return static_cast<double>(game().get_server_time_msec());
}

restart_event_sale read_entry(json_view entry)
{
    // The values follow the order of the fields in restart_event_sale. The last three are all
    // numbers, so a swap among them would compile without a word.
    return {entry["si"].text(), entry["en"].text(), entry["sd"].number(), entry["ed"].number(), entry["nrte"].number()};
}

} // namespace

void restart_event_sales_scripting_manager::parse_game_state(const state_node& state)
{
    // Comes before any check, so a state with a missing, empty or unreadable node leaves neither
    // old sales nor old marks behind.
    reset();
    const state_node* node = state.find(sales_node);
    if (!node) {
        info("can't find 'restart_events_sales' node in xml");
        return;
    }
    if (node->text().empty()) {
        info("'restart_events_sales' node is empty");
        return;
    }
    const std::optional<json_value> parsed = json_value::parse(node->text());
    if (!parsed || !parsed->view().is_array()) {
        error("can't parse 'restart_events_sales' node");
        return;
    }
    const double now = server_time_ms();
    std::vector<restart_event_sale> sales;
    for (const json_view element : parsed->view().elements()) {
        restart_event_sale& sale = sales.emplace_back(read_entry(element));
        // The start and end arrive as offsets from the present. With now at 1,000,000, an sd of
        // -5,000 becomes 995,000 and an ed of 60,000 becomes 1,060,000. nrte is a length of time
        // and stays as it is. One reading of the clock serves the whole list.
        sale.sd += now;
        sale.ed += now;
    }
    m_restart_event_sales.set(std::move(sales));
}

std::string restart_event_sales_scripting_manager::store_game_state() const
{
    // An empty list is stored as empty text, which parse_game_state takes as no sales rather than
    // as an error.
    if (m_restart_event_sales->empty())
        return {};
    json_value list = json_value::array();
    for (const restart_event_sale& sale : *m_restart_event_sales)
        list.push(json_value::object()
                      .set("si", sale.si)
                      .set("en", sale.en)
                      .set("sd", sale.sd)
                      .set("ed", sale.ed)
                      .set("nrte", sale.nrte));
    return list.dump();
}

void restart_event_sales_scripting_manager::reset()
{
    m_restart_event_sales.set({});
    m_processing_sales.clear();
}

void restart_event_sales_scripting_manager::change_game_state()
{
    info("change_game_state");
    if (m_restart_event_sales->empty()) {
        info("restart_event_sales is empty");
        return;
    }
    const double now = server_time_ms();
    for (std::size_t index = 0; index < m_restart_event_sales->size(); ++index) {
        const restart_event_sale& sale = (*m_restart_event_sales)[index];
        // With now at 100,000, a window from 90,000 to 160,000 has 60,000 left: an nrte of 30,000
        // lets it start, one of 60,000 does not.
        if (validate_event_sale(sale.en, sale.si) && sale.is_startable_at(now)) {
            do_start_event_sale(sale.si, index, (sale.ed - now) / ms_per_second);
            // One start for each change of state; a later entry gets its turn at a later change.
            return;
        }
    }
}

bool restart_event_sales_scripting_manager::validate_event_sale(
    std::string_view event_name, const std::string& sale_id) const
{
    // A sale without a mark, or with one set back to false, is free to start. The lookup goes
    // through find because operator[] would add an entry and can't be used in a const method.
    if (const auto mark = m_processing_sales.find(sale_id); mark != m_processing_sales.end() && mark->second)
        return false;
    return is_event_sale_startable(event_name, sale_id);
}

bool restart_event_sales_scripting_manager::is_event_sale_startable(
    std::string_view event_name, const std::string& sale_id)
{
    const vorn_quest_event* event = quests_processor().get_event_by_name(event_name);
    if (!event || !is_involved_in_restarting_events(*event))
        return false;
    if (!event->quest_event_base || !event->quest_event_base->is_active())
        return false;
    return framework().sales().get_sale(sale_id) && !is_active_sale(sale_id);
}

void restart_event_sales_scripting_manager::do_start_event_sale(
    const std::string& sale_id, std::size_t /*index*/, double /*seconds_left*/)
{
    print("do_start_event_sale");
    vorn_scriptable_command command = create_start_event_sale_cmd(sale_id);
    // Set before the command is scheduled, so that a change of state which follows finds it.
    // Success clears the mark; the error handler leaves it, and the sale isn't tried again until
    // reset empties the map.
    m_processing_sales[sale_id] = true;
    schedule(std::move(command), guard([this, sale_id] {
        print("command start_event_sale complete sucess");
        m_processing_sales[sale_id] = false;
    }),
        [] { print("command start_event_sale complete error"); });
}

restart_event_sales_scripting_manager* get_restart_event_sales_manager()
{
    restart_event_sales_host* host = find_restart_event_sales_host();
    // Null also when the host carries a scripting object of another type.
    return host ? dynamic_cast<restart_event_sales_scripting_manager*>(host->scripting_object) : nullptr;
}

} // namespace city::offers
