/*
 * Adds each gift window to the engine's modules under its name, then registers the awards through
 * the same host. A new gift window needs a line here to be available by name.
 */
#include "ui_common/gifts/register.h"

#include "engine/engine.h"
#include "ui_common/gifts/city_awards_dlg.h"
#include "ui_common/gifts/city_day.h"
#include "ui_common/gifts/city_gift_dlg.h"
#include "ui_common/gifts/city_gratz.h"
#include "ui_common/gifts/next_gift_time_dlg.h"

namespace city {

void register_gifts(engine& host)
{
    auto& modules = host.modules();
    modules.add<city_day>(city_day_name);
    modules.add<city_gratz>(city_gratz_name);
    modules.add<city_gift_dlg>(city_gift_dlg_name);
    modules.add<city_awards_dlg>(city_awards_dlg_name);
    modules.add<next_gift_time_dlg>(next_gift_time_dlg_name);
    register_awards(host);
}

} // namespace city
