/*
 * Calls the features' registration functions one after another on the same engine, starting with
 * the core and the common windows. The sequence of calls is what fulfils the promise in the
 * header, so it must not be sorted like the includes above. The clans' competitions take two
 * calls, the dialogs after their feature.
 */
#include "features/register.h"

#include "ads/register.h"
#include "announcements/register.h"
#include "boosters/register.h"
#include "chests/register.h"
#include "clans_competitions/dialogs/register.h"
#include "clans_competitions/register.h"
#include "competitions/register.h"
#include "core/register.h"
#include "craft/register.h"
#include "events/register.h"
#include "friends/register.h"
#include "furniture/register.h"
#include "industry/register.h"
#include "map/register.h"
#include "marketplace/register.h"
#include "military/register.h"
#include "neighborhood/register.h"
#include "offers/register.h"
#include "spaceport/register.h"
#include "startup/register.h"
#include "transport/register.h"
#include "ui_common/register.h"
#include "unique_buildings/register.h"

namespace city {

void register_features(engine& host)
{
    // A new feature's call belongs below the last feature it depends on and above the first that
    // depends on it; its include can go anywhere in the list.
    register_core(host);
    register_ui_common(host);
    register_craft(host);
    register_boosters(host);
    register_competitions(host);
    register_military(host);
    register_neighborhood(host);
    register_clans_competitions(host);
    register_clans_competitions_dialogs(host);
    register_startup(host);
    register_marketplace(host);
    register_chests(host);
    register_transport(host);
    register_unique_buildings(host);
    register_furniture(host);
    register_spaceport(host);
    register_ads(host);
    register_announcements(host);
    register_map(host);
    register_friends(host);
    register_events(host);
    register_industry(host);
    register_offers(host);
}

} // namespace city
