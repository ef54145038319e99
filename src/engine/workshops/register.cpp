#include "engine/workshops/register.h"

#include "engine/commands/local_state.h"
#include "engine/commands/native_commands.h"
#include "engine/engine.h"
#include "engine/workshops/room_resource_factory.h"
#include "engine/workshops/stage_tree.h"
#include "engine/workshops/toy_product.h"

namespace city {

void register_engine_workshops(engine& host)
{
    register_room_resource_factory(host);
    register_stage_tree(host);
    // A toy factory makes its product only from materials in stock, while the objects that it needs stand ready and
    // its toys fit.
    host.component<purchase_rules>().pack_refusals.emplace_back([](const object_info& pack) -> std::string {
        if (const std::optional<toy_product_hold> hold = toy_product_refusal(pack))
            throw refusal(hold->kind, hold->words);
        return "";
    });
}

} // namespace city
