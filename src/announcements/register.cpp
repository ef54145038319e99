#include "announcements/register.h"

#include "announcements/city_daily_commercial_dlg.h"
#include "announcements/fake_rating_app_dlg.h"
#include "announcements/rating_manager.h"
#include "announcements/social_share_builder.h"
#include "engine/announcements/native_rating.h"
#include "engine/announcements/social_share.h"
#include "engine/engine.h"
#include "engine/module.h"

namespace city {

void register_announcements(engine& host)
{
    using namespace announcements;

    register_native_rating(host);
    register_social_share(host);
    host.plug_in<social_share_hooks>(&host.add_component<social_share_builder>());
    register_rating_manager(host);

    auto& modules = host.modules();
    modules.add<fake_rating_app_dlg>(fake_rating_app_dlg_name);
    modules.add<city_daily_commercial_dlg>("city_daily_commercial_dlg");
}

} // namespace city
