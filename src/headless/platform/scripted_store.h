#pragma once

#include "engine/offers/payments.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace city::headless {

/// The store answers with the prices that a scenario gives it, and its purchases succeed unless a scenario says
/// otherwise. Each request is a line of the transcript: "request_products_info ID,..." and "real_money_purchase ID".
class scripted_store final : public store_link {
public:
    /// The scenario steps "iap_restore" (`complete`), "store_price" (`product`, `price`) and "purchase_outcome"
    /// (`result`: "failure" or anything else).
    void add_scenario_steps(engine& host);

    void request_products_info(const std::vector<std::string>& ids) override;
    void purchase(std::string_view product_id, std::function<void(bool succeeded)> on_result) override;

private:
    name_map<std::string> m_prices;
    bool m_purchase_succeeds = true;
};

} // namespace city::headless
