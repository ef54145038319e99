/*
 * Registers the airballoon, the Christmas tree and the 2020 factory with the engine by calling
 * each feature's own registration function, the objects before their popups or dialogs, so that a
 * new feature of this group needs one more call here.
 */
#include "events/workshops/toy_workshops.h"

#include "events/workshops/new_year_2020_christmas_tree.h"
#include "events/workshops/new_year_2020_factory_bubble.h"
#include "events/workshops/new_year_2020_factory_object.h"
#include "events/workshops/new_year_airballoon.h"
#include "events/workshops/new_year_airballoon_bubble.h"
#include "events/workshops/ui_christmas_tree_rewards_dlg.h"

namespace city::new_year {

void register_toy_workshops(engine& host)
{
    register_new_year_airballoon(host);
    register_new_year_airballoon_bubble(host);
    register_new_year_2020_christmas_tree(host);
    register_ui_christmas_tree_rewards_dlg(host);
    register_new_year_2020_factory(host);
    register_new_year_2020_factory_bubble(host);
}

} // namespace city::new_year
