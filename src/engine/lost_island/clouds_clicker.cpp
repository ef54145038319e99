/*
 * Attaches a saved cloud record to the field objects whose type has the clouds flag set, and reads
 * and writes its three attributes under the same names.
 */
#include "engine/lost_island/clouds_clicker.h"

#include "engine/engine.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/state_node.h"

namespace city {

bool is_clouds_clicker(const object_info& info)
{
    return info.facet<clouds_clicker_info>().clouds_enabled;
}

void clouds_clicker_state::parse(game_object&, const state_node& node)
{
    // A node without the attribute gives -1, which stands for no cloud shown.
    cloud_index = node.get_integer("cloud_index", -1);
    cloud_ver = node.get_attribute("cloud_ver");
    cloud_text_index = node.get_integer("cloud_text_index", 0);
}

void clouds_clicker_state::store(const game_object&, state_node& node) const
{
    node.set_attribute("cloud_index", cloud_index)
        .set_attribute("cloud_ver", cloud_ver)
        .set_attribute("cloud_text_index", cloud_text_index);
}

void register_clouds_clicker_state(engine& host)
{
    host.game().get_field().add_facet<clouds_clicker_state>(is_clouds_clicker);
}

} // namespace city
