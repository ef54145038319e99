#include "clans_competitions/dialogs/register.h"

#include "clans_competitions/clans_competitions_dialogs.h"
#include "clans_competitions/dialogs/clans_competitions_dlg.h"
#include "engine/engine.h"

namespace city {

void register_clans_competitions_dialogs(engine& host)
{
    using namespace clans_competitions;
    host.modules().add<clans_competitions_dlg>(ui_clans_competitions_dlg);
}

} // namespace city
