/*
 * Wires the advertising parts into the engine. The native ad monetization is registered first and
 * then given the script manager with its interface lock; at the end the native ad service, when
 * there is one, sends its events to that same manager.
 */
#include "ads/register.h"

#include "ads/ad_monetization_manager.h"
#include "ads/ad_monetization_pick_bubble_cmd.h"
#include "ads/apply_materials_with_event_cmd.h"
#include "ads/material_monetization_button.h"
#include "ads/monetization_cloud.h"
#include "engine/ads/material_dlg.h"
#include "engine/engine.h"
#include "engine/scene/object_classes.h"

namespace city {

void register_ads(engine& host)
{
    using namespace ads;

    register_ad_monetization(host);
    ad_monetization_pick_bubble_init();
    apply_materials_with_event_init();

    auto& manager = host.add_component<ad_monetization_manager>();
    host.modules().start(manager, "ad_monetization_manager");
    // The result is dereferenced at once, so register_ad_monetization has to run before this. Both
    // callbacks below refer to the manager component, which must therefore outlive them.
    ad_monetization& native = *find_ad_monetization();
    native.set_scripting(&manager, [&manager] { return manager.is_lock_interface(); });
    host.add_component<monetization_cloud_animator>();
    host.object_classes().add_class<monetization_cloud>("monetization_cloud");
    host.modules().add<monetization_cloud_bubble>("monetization_cloud_bubble");
    register_material_dlg(host);
    host.modules().add<material_monetization_button>(material_monetization_button_name);

    if (ads_service* ads = native.ads_mgr())
        ads->set_event_callback(manager.guard([&manager](const std::string& event_id, ad_network network) {
            manager.on_event_callback(event_id, network);
        }));
}

} // namespace city
