#include "offers/restarts/start_event_sale_cmd.h"

#include "core/scriptable_commands.h"
#include "engine/commands/command_processor.h"
#include "engine/commands/local_state.h"
#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/model/sales.h"
#include "offers/restarts/restart_event_sales_scripting_manager.h"

namespace city::offers {
namespace {

constexpr auto wire_name = "start_event_sale";

/// An entry of the restarted events' list plans the sale; "sale_id=TEXT:restart_sale" checks it.
bool is_planned_sale(std::string_view sale_id)
{
    const restart_event_sales_scripting_manager* manager = get_restart_event_sales_manager();
    return manager && std::ranges::any_of(manager->get_restart_event_sales(), [&](const restart_event_sale& entry) {
        return entry.si == sale_id;
    });
}

vorn_cmd_local_status start_event_sale(const command_params& params, local_state& state, delegate_obj_info&)
{
    const std::string sale_id = params.text("sale_id");
    if (sale_id.empty())
        fail("sale_id is empty");
    if (is_active_sale(sale_id))
        fail("sale already started: {}", sale_id);
    if (!framework().sales().get_sale(sale_id))
        fail("sale info is empty");
    restart_event_sales_host* host = find_restart_event_sales_host();
    if (!host)
        fail("restart_event_sales_manager is nil");
    restart_event_sales_scripting_manager* manager = get_restart_event_sales_manager();
    if (!manager)
        fail("scripting_object is nil");

    const auto now = static_cast<double>(state.get_processing_time_ms());
    std::vector<restart_event_sale> sales = manager->get_restart_event_sales();
    std::optional<std::size_t> sale_index;
    for (std::size_t index = 0; index < sales.size(); ++index)
        if (sales[index].si == sale_id && sales[index].is_startable_at(now))
            sale_index = index;
    if (!sale_index)
        fail("sale_index is nil");
    // The manager starts a sale while its event runs; the mark of its own start in flight is no test here.
    if (!restart_event_sales_scripting_manager::is_event_sale_startable(sales[*sale_index].en, sale_id))
        fail("the event of sale {} does not run: {}", sale_id, sales[*sale_index].en);
    const double seconds_left = (sales[*sale_index].ed - now) / ms_per_second;
    if (seconds_left <= 0)
        fail("invalid sale_duration");

    add_sale(state, {.name = sale_id, .duration = seconds_left});
    sales.erase(sales.begin() + static_cast<std::ptrdiff_t>(*sale_index));
    manager->set_restart_event_sales(std::move(sales));
    return cmd_local_processed;
}

} // namespace

void start_event_sale_cmd_init()
{
    // The server starts the sale that the command names: one that the list plans.
    framework().cmd_processor().add_key_kind("restart_sale",
        {[](std::string_view value, const command_params&) { return is_planned_sale(value); },
            "a sale that the restarted events plan",
            [](const command_params&) {
                // No name, and the running sales of the shop that the list does not plan.
                std::vector<std::string> others{""};
                for (const shop_sale* each : framework().sales().get_active_sales())
                    if (!is_planned_sale(each->info.name) && others.size() < 3)
                        others.push_back(each->info.name);
                return others;
            }});
    city_scriptable_commands().add_command(wire_name, "sale_id=TEXT:restart_sale", start_event_sale);
}

vorn_scriptable_command create_start_event_sale_cmd(std::string_view sale_id)
{
    return vorn_scriptable_command(wire_name, {{"sale_id", sale_id}}, game().room_id);
}

} // namespace city::offers
