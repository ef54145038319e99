/*
 * Answers store requests from the prices and the purchase result that scenario steps set. Both
 * kinds of answer are posted to the framework and not given inside the request.
 */
#include "headless/platform/scripted_store.h"

#include "engine/commands/command.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/dialogs.h"
#include "support/text.h"

namespace city::headless {

void scripted_store::add_scenario_steps(engine& host)
{
    dialog_service& dialogs = host.dialogs();
    // Any text but "false" counts as complete.
    dialogs.add_opener("iap_restore", {flag_key("complete")}, [](const command_params& arguments) {
        if (iap_mgr* store = find_iap_mgr())
            store->set_restore_payments_complete(arguments.text("complete") != "false");
    });
    dialogs.add_opener("store_price", {text_key("product", "ID").required(), text_key("price").required()},
        [this](const command_params& arguments) { m_prices[arguments.text("product")] = arguments.text("price"); });
    dialogs.add_opener("purchase_outcome", {choice_key("result", "success|failure").required()},
        [this](const command_params& arguments) { m_purchase_succeeds = arguments.text("result") == "success"; });
}

void scripted_store::request_products_info(const std::vector<std::string>& ids)
{
    trace("request_products_info {}", join(ids, ","));
    // An id without a scripted price gets no answer at all; the others are each posted on their
    // own.
    for (const std::string& id : ids) {
        const auto known = m_prices.find(id);
        if (known == m_prices.end())
            continue;
        // The price is copied now, so a later store_price step does not change an answer already
        // posted.
        framework().post([id, price = known->second] {
            if (iap_mgr* store = find_iap_mgr())
                store->on_product_info(id, {price});
        });
    }
}

void scripted_store::purchase(std::string_view product_id, std::function<void(bool succeeded)> on_result)
{
    trace("real_money_purchase {}", product_id);
    // The result is likewise fixed at the time of the purchase, not when the answer runs.
    framework().post([on_result = std::move(on_result), succeeds = m_purchase_succeeds] { on_result(succeeds); });
}

} // namespace city::headless
