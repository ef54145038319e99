#include "transport/register.h"

#include "engine/engine.h"
#include "engine/transport/register.h"
#include "transport/info/building_chain_info_page.h"
#include "transport/info/subway_train_city_factory_upgrade.h"
#include "transport/railway_competition/register.h"
#include "transport/research/force_object_msgbox.h"
#include "transport/research/select_specialists.h"
#include "transport/research/transport_dlg.h"
#include "transport/ring_road/register.h"

namespace city {

void register_transport(engine& host)
{
    using namespace transport;

    register_engine_transport(host);
    auto& modules = host.modules();
    modules.add<transport_dlg>(transport_page::name);
    modules.add<force_object_msgbox>(force_object_msgbox_name);
    modules.add<select_specialists>(select_specialists_name);
    for (const chain_page_descriptor* chain : {&train_info_descriptor(), &island_info_descriptor()})
        modules.add<building_chain_info_page>(chain->name, chain);
    modules.add<subway_train_city_factory_upgrade>(subway_train_city_factory_upgrade::name);
    register_railway_competition(host);
    transport::register_ring_road(host);
}

} // namespace city
