/*
 * Sells products for real money: it reads the product lists from the city data, hands purchases
 * and price requests to the plugged-in store and keeps the store's answers. A purchase starts in
 * `vorn_real_money_handler::invoke`, passes through `purchase_product` and comes back as a success
 * flag. On success `money_barter::buy` takes the product off the available lists and answers its
 * gifts, which reach `purchase_promotions` when the player closes the success box.
 * `register_payments` adds the components that the `find_` functions look up.
 */
#include "engine/offers/payments.h"
#include "engine/ui/windows.h"

#include "engine/commands/command.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"
#include "support/containers.h"

namespace city {
namespace {

constexpr std::string_view purchase_success_box_tag = "purchase_success_box";
constexpr std::string_view purchase_failure_box_tag = "purchase_failure_box";

// Each member of each list element becomes an item, so `[{"a": 2, "b": 1}, {"c": 3}]` gives three.
// A type named twice stays as two items; their counts are not added up.
std::vector<pack_item> read_items(json_view list)
{
    std::vector<pack_item> items;
    for (json_view entry : list.elements())
        for (const auto& [type_name, count] : entry.members())
            items.push_back({std::string(type_name), count.integer()});
    return items;
}

/// The box's OK and its frame both close it; the callback runs once.
callback once(callback task)
{
    // The task sits behind a shared pointer, so copies of the returned callback share one run:
    // whichever copy is called first uses it up for the others.
    auto pending = std::make_shared<callback>(std::move(task));
    // The task is taken out before it runs, so a call made from within the task finds an empty
    // callback and does nothing.
    return [pending] { call_if_set(std::exchange(*pending, {})); };
}

} // namespace

void purchase_product(std::string_view product_id, std::function<void(bool succeeded)> on_result)
{
    // Without a store the failure is posted rather than reported here, so that the caller gets its
    // result after this call has returned, just as it does from a store.
    if (auto* store = framework().find_component<store_link>())
        store->purchase(product_id, std::move(on_result));
    else
        framework().post([on_result = std::move(on_result)] { on_result(false); });
}

void iap_mgr::request_products_info(const std::vector<std::string>& ids)
{
    if (auto* store = framework().find_component<store_link>())
        store->request_products_info(ids);
}

void iap_mgr::on_product_info(std::string product_id, product_info info)
{
    // A later answer for the same product replaces the earlier one.
    m_answered[std::move(product_id)] = std::move(info);
}

const product_info* iap_mgr::get_product_info(std::string_view product_id) const
{
    const auto found = m_answered.find(product_id);
    return found == m_answered.end() ? nullptr : &found->second;
}

iap_mgr* find_iap_mgr()
{
    return framework().find_component<iap_mgr>();
}

starter_pack_product::starter_pack_product(json_view source)
    : product_id(source["product_id"].text()), price(source["price"].number()), title_key(source["title_key"].text()),
      discount(source["discount"].as_number()), action_inventory_item(source["action_inventory_item"].text()),
      pack_items(read_items(source["pack_items"])), items_for_gui(source["items_for_gui"].texts()),
      gifts(read_reward_items(source["gifts"]))
{
}

individual_offer_product::individual_offer_product(json_view source)
    : product_id(source["product_id"].text()), price(source["price"].number()),
      offer_point(source["offer_point"].small()), amount(source["amount"].integer()),
      gold_description(source["gold_description"].text()), gold_image(source["gold_image"].text()),
      gifts(read_reward_items(source["gifts"]))
{
    // Here the source is a single object, not a list of objects as for `pack_items`.
    // `bonus_display_amount` is not read from the data and stays 0 until
    // `set_bonus_display_amount` is called.
    for (const auto& [type_name, count] : source["extended_rewards"].members())
        extended_rewards.push_back({std::string(type_name), count.integer()});
}

namespace {

struct money_barter_source {
    static constexpr std::string_view section = "money_barter";
    explicit money_barter_source(json_view source) : source(source) {}
    json_view source;
};

} // namespace

void money_barter::load()
{
    // The flag is set before the configuration is looked up, so a first call that finds none
    // leaves both lists empty for good.
    if (std::exchange(m_is_loaded, true))
        return;
    const auto* config = framework().object_factory().config<money_barter_source>();
    if (!config)
        return;
    const json_view source = config->source;
    for (json_view pack : source["starter_packs"].elements())
        m_starter_packs.emplace_back(pack);
    for (json_view offer : source["individual_offers"].elements())
        m_individual_offers.emplace_back(offer);
}

// The pointers lead into the component's own list, which does not change after `load` has filled
// it, so they hold as long as the component does.
std::vector<const starter_pack_product*> money_barter::get_available_starter_packs()
{
    load();
    std::vector<const starter_pack_product*> available;
    for (const starter_pack_product& pack : m_starter_packs)
        if (!contains(m_bought, pack.product_id))
            available.push_back(&pack);
    return available;
}

// The offers are handed out mutable so that a caller can set the bonus to display, which `buy`
// later reads from the same object.
std::vector<individual_offer_product*> money_barter::get_available_individual_offers()
{
    load();
    std::vector<individual_offer_product*> available;
    for (individual_offer_product& offer : m_individual_offers)
        if (!contains(m_bought, offer.product_id))
            available.push_back(&offer);
    return available;
}

std::pair<std::vector<reward_item>, money_barter_item> money_barter::buy(std::string_view product_id)
{
    load();
    // The id is recorded before the lookup, so one that neither list holds is recorded too; it
    // answers no gifts and zero amounts.
    m_bought.emplace_back(product_id);
    // Starter packs are searched first and win if both lists hold the id. A pack answers its gifts
    // alone, with both currency amounts 0.
    for (const starter_pack_product& pack : m_starter_packs)
        if (pack.product_id == product_id)
            return {pack.gifts, {}};
    for (const individual_offer_product& offer : m_individual_offers)
        if (offer.product_id == product_id)
            return {offer.gifts, {offer.amount, offer.bonus_display_amount}};
    return {};
}

money_barter* find_money_barter()
{
    return framework().find_component<money_barter>();
}

vorn_real_money_handler::vorn_real_money_handler(callback on_complete, std::string product_id)
    : m_on_complete(std::move(on_complete)), m_product_id(std::move(product_id))
{
}

void vorn_real_money_handler::invoke() const
{
    // The lambda copies all it needs, so the handler may be gone when the result arrives. The
    // close callbacks are read here and have to be set before `invoke`.
    purchase_product(m_product_id,
        [on_complete = m_on_complete, on_success = message_box_success_close_callback,
            on_error = message_box_error_close_callback, product_id = m_product_id](bool bought_in_store) {
            // A purchase that the store reports as done still counts as failed when there is no
            // `iap_mgr`.
            const bool succeeded = bought_in_store && find_iap_mgr();
            callback on_close = once(succeeded ? on_success : on_error);
            if (money_barter* barter = find_money_barter(); succeeded && barter) {
                // The product is marked as bought before `on_complete` runs, so a list of
                // available products fetched there no longer holds it.
                auto [gifts, bought] = barter->buy(product_id);
                if (!gifts.empty())
                    on_close = once([on_close, gifts = gifts, bought = bought] {
                        // The caller's success callback runs first, then the gifts are stored, and
                        // the reward box opens last. A product without gifts keeps the plain
                        // callback and opens no reward box.
                        on_close();
                        if (purchase_promotions* promotions = find_purchase_promotions())
                            promotions->set_payment_reward_item_vector(gifts);
                        show_dialog(purchase_reward_success_box, purchase_reward_success_params{bought, ""});
                    });
            }
            call_if_set(on_complete);
            framework().dialogs().show_message_box({
                .dlg_text = framework().strings().load(succeeded ? purchase_success_text : purchase_failure_text,
                    succeeded ? "Thank you for your purchase!" : "The purchase has failed."),
                .on_ok_callback = on_close,
                .on_close_callback = on_close,
                .tag = std::string(succeeded ? purchase_success_box_tag : purchase_failure_box_tag),
            });
        });
}

void register_payments(engine& host)
{
    host.add_component<iap_mgr>();
    host.add_component<money_barter>();
    host.windows().declare_tag(purchase_success_box_tag);
    host.windows().declare_tag(purchase_failure_box_tag);
    register_purchase_promotions(host);
}

} // namespace city
