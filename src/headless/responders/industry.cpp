/*
 * Answers "shipping_resources_generate" with the next cargo order of a configured pool. The
 * responder owns its dealer through a shared pointer, so the count of orders dealt carries on from
 * command to command, and copies of the responder would share it.
 */
#include "engine/engine.h"
#include "engine/model/object_factory.h"
#include "headless/fake_server.h"
#include "headless/responders/responders.h"

namespace city::headless {
namespace {

/// The cargo orders that the server hands out, in turn.
struct shipping_order_pool {
    static constexpr std::string_view section = "shipping_order_pool";

    explicit shipping_order_pool(json_view source)
    {
        for (const json_view order : source.elements())
            orders.push_back(state_node::from_json("object", order));
    }

    std::vector<state_node> orders;
};

class shipping_order_dealer {
public:
    state_node answer(const wire_command& command)
    {
        state_node response("response");
        const auto* pool = framework().object_factory().config<shipping_order_pool>();
        // Without orders the response stays empty; this check also keeps the remainder below from
        // dividing by zero.
        if (!pool || pool->orders.empty())
            return response;
        // The count wraps round the pool: with three orders, the fourth command gets the first
        // again, as 3 % 3 is 0. The order is copied, so the id set next does not mark the pool's
        // own.
        state_node order = pool->orders[m_dealt++ % pool->orders.size()];
        order.set_attribute("id", command.params.text("item_id")).set_attribute("has_order", true);
        response.child("country").child("field").append(std::move(order));
        return response;
    }

private:
    std::size_t m_dealt = 0;
};

} // namespace

void add_industry_responders(fake_server& server)
{
    server.add_responder("shipping_resources_generate",
        [dealer = std::make_shared<shipping_order_dealer>()](
            const wire_command& command) { return dealer->answer(command); });
}

} // namespace city::headless
