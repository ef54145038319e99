#include "announcements/register.h"

#include "announcements/city_daily_commercial_dlg.h"
#include "announcements/fake_rating_app_dlg.h"
#include "announcements/mirdo_event_dialog.h"
#include "announcements/rating_manager.h"
#include "announcements/social_share_builder.h"
#include "engine/announcements/event_time_extension.h"
#include "engine/announcements/native_rating.h"
#include "engine/announcements/social_share.h"
#include "engine/engine.h"
#include "engine/commands/command.h"
#include "engine/module.h"
#include "engine/ui/dialogs.h"

namespace city {

void register_announcements(engine& host)
{
    using namespace announcements;

    register_native_rating(host);
    register_social_share(host);
    register_event_time_extension(host);
    host.plug_in<social_share_hooks>(&host.add_component<social_share_builder>());
    register_rating_manager(host);

    auto& modules = host.modules();
    modules.add<fake_rating_app_dlg>(fake_rating_app_dlg_name);
    modules.add<city_daily_commercial_dlg>("city_daily_commercial_dlg");
    modules.add<mirdo_event_dialog>(mirdo_event_dialog_name);

    host.dialogs().add_opener(mirdo_event_dialog_name,
        [](const command_params& arguments) { show_mirdo_event_dialog(arguments.text("event")); });
}

} // namespace city
