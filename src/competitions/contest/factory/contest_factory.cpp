/*
 * Registers the contest's production building and its leisure building, together with the modules
 * for their windows. The general event_factory and event_leisure classes do the work; what is
 * special to a contest is passed in as style structs, largely of names. Those names tie the parts
 * together: the bubble and the upgrade panel given to a class must equal the names under which
 * they are added to the modules. The one piece of live logic is contest_ready_status, which the
 * factory class receives as a function.
 */
#include "competitions/contest/factory/contest_factory.h"

#include "competitions/event_parts/event_factory.h"
#include "competitions/event_parts/event_factory_bubble.h"
#include "competitions/event_parts/event_factory_production.h"
#include "competitions/event_parts/event_factory_upgrade.h"
#include "competitions/event_parts/event_leisure.h"
#include "engine/competitions/competition_registry.h"
#include "engine/engine.h"
#include "engine/scene/object_classes.h"

namespace city::competitions {
namespace {

/// The facet of a contest building's type: the event that it belongs to, as "competition_name".
struct contest_building_info {
    explicit contest_building_info(json_view source) : competition_name(source["competition_name"].text()) {}

    std::string competition_name;
};

/// A finished product shows the contest's drop while the factory's own contest runs.
std::string contest_ready_status(const object_info& factory)
{
    // No active competition, one with another event name and one that has expired all give the
    // plain ready status. The pointer is tested first because event_name is read through it.
    const auto active = competition_manager().get_active_competition();
    const bool runs = active && active->event_name == factory.facet<contest_building_info>().competition_name &&
        !competition_manager().active_competition_expired();
    return runs ? "factories_competition_leisure_drop_status" : "status_factory_ready";
}

} // namespace

void register_contest_factory(engine& host)
{
    using namespace event_parts;
    // The info_script text has to equal factories_competition_orders_info_dlg::name, under which
    // register.cpp adds that script to the modules.
    host.object_classes().add_class<event_factory>("competition_factory",
        event_factory_style{.name = "competition_factory",
            .bubble = "competition_factory_bubble",
            .upgrade_panel = "competition_factory_upgrade",
            .info_script = "factories_competition_orders_info_dlg",
            .logs_tap_pick = true,
            .ready_status = contest_ready_status});
    host.object_classes().add_class<event_leisure>(
        "factories_competition_leisure", event_leisure_style{.bubble = "factories_competition_leisure_bubble"});

    auto& modules = host.modules();
    // The module name comes first and is what the building class refers to; the style's layout
    // names the widgets to load, and here the two happen to be the same text.
    modules.add<event_factory_bubble>("competition_factory_bubble",
        event_factory_bubble_style{.layout = "competition_factory_bubble", .log_name = "competition_factory_bubble"});
    modules.add<event_factory_production_page>("competition_factory_production_dlg",
        event_production_style{.layout = "competition_factory_production_dlg",
            .contract_cell = "competition_factory_contract_cell",
            .active_contract_cell = "competition_factory_active_contract_cell"});
    modules.add<event_factory_upgrade>("competition_factory_upgrade",
        event_upgrade_style{.layout = "competition_factory_upgrade", .name = "competition_factory_upgrade"});
    modules.add<event_factory_info_dlg>(
        competition_factory_info_dlg_name, "competition_factory_info_dlg", "competition_factory_info_cell");
    modules.add<event_leisure_bubble>("factories_competition_leisure_bubble", "factories_competition_leisure_bubble");
}

} // namespace city::competitions
