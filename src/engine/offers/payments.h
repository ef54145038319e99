#pragma once

#include "engine/offers/purchase_promotions.h"
#include "engine/plugged_interface.h"
#include "support/json.h"
#include "support/types.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {

class engine;

/// What the store tells of a product. The local price is the store's text in the player's currency, sign included.
struct product_info {
    std::string local_price;
};

/// The platform's store, which the host plugs in (`engine::plug_in<store_link>`). Without one the store knows no
/// prices and every purchase fails.
class store_link : public plugged_interface<store_link, "store_link"> {
public:
    virtual ~store_link() = default;
    /// Answers, at once or later, with `iap_mgr::on_product_info` for each product that the store knows.
    virtual void request_products_info(const std::vector<std::string>& ids) = 0;
    /// Buys the product; the result arrives on a later turn.
    virtual void purchase(std::string_view product_id, std::function<void(bool succeeded)> on_result) = 0;
};

/// Buys the product through the plugged-in store; the result arrives on a later turn.
void purchase_product(std::string_view product_id, std::function<void(bool succeeded)> on_result);

/// The game's side of the store: the restore of earlier purchases and the products' details.
class iap_mgr {
public:
    /// True once the store has restored the purchases made before this run.
    bool check_restore_payments_complete() const { return m_restore_complete; }
    void set_restore_payments_complete(bool complete) { m_restore_complete = complete; }

    /// Asks the store without waiting; a price that the store knows arrives when it answers, at once or later.
    void request_products_info(const std::vector<std::string>& ids);
    /// The store's answer for a product.
    void on_product_info(std::string product_id, product_info info);
    /// Null while the store has not answered for the product.
    const product_info* get_product_info(std::string_view product_id) const;

private:
    bool m_restore_complete = false;
    name_map<product_info> m_answered;
};

/// Null in a build without the store.
iap_mgr* find_iap_mgr();

/// One entry of a pack: an object type name with its count.
struct pack_item {
    std::string type_name;
    amount count = 0;
};

/// A starter pack of the money barter, from "money_barter"/"starter_packs" of the city data.
struct starter_pack_product {
    explicit starter_pack_product(json_view source);

    std::string product_id;
    double price = 0; ///< The configured price, in dollars.
    std::string title_key;
    std::optional<double> discount;    ///< Percent.
    std::string action_inventory_item; ///< The storage item that makes the pack available.
    std::vector<pack_item> pack_items; ///< The first is the main item.
    std::vector<std::string> items_for_gui;
    std::vector<reward_item> gifts; ///< Given with the purchase.

    const std::vector<pack_item>& get_pack_items() const { return pack_items; }
    const std::vector<std::string>& get_items_for_gui() const { return items_for_gui; }
};

/// An individual offer of the money barter, from "money_barter"/"individual_offers".
struct individual_offer_product {
    explicit individual_offer_product(json_view source);

    std::string product_id;
    double price = 0;
    int offer_point = 0;
    city::amount amount = 0; ///< The premium currency that the product gives, without bonus.
    std::string gold_description;
    std::string gold_image;
    std::vector<pack_item> extended_rewards; ///< Certificate type names with their counts.
    city::amount bonus_display_amount = 0;   ///< Shown with the bought amount by the purchase's success box.
    std::vector<reward_item> gifts;          ///< Given with the purchase.

    const std::vector<pack_item>& get_extended_rewards() const { return extended_rewards; }
    void set_bonus_display_amount(city::amount shown) { bonus_display_amount = shown; }
};

/// What the offers read of an object type beyond its common fields.
struct offer_item_info {
    explicit offer_item_info(json_view source)
        : amount_of_materials(source["amount_of_materials"].integer()),
          starter_pack_description(source["starter_pack_description"].text())
    {
    }

    amount amount_of_materials = 0; ///< A certificate's worth in premium currency.
    std::string starter_pack_description;
};

/// What is sold for real money, as the city data's "money_barter" lists it.
class money_barter {
public:
    /// A product is available while the player has not bought it in this run.
    std::vector<const starter_pack_product*> get_available_starter_packs();
    std::vector<individual_offer_product*> get_available_individual_offers();
    /// No longer available; answers the gifts and the premium currency of the product, if any.
    std::pair<std::vector<reward_item>, money_barter_item> buy(std::string_view product_id);

private:
    void load();

    bool m_is_loaded = false;
    std::deque<starter_pack_product> m_starter_packs;
    std::deque<individual_offer_product> m_individual_offers;
    std::vector<std::string> m_bought;
};

/// Null when the city sells nothing for real money.
money_barter* find_money_barter();

/// Runs the store purchase of one product: on a later turn `on_complete` is called, the engine shows its own success
/// or failure box, and the matching close callback runs when the player closes it.
class vorn_real_money_handler {
public:
    vorn_real_money_handler(callback on_complete, std::string product_id);

    callback message_box_success_close_callback;
    callback message_box_error_close_callback;

    void invoke() const;

private:
    callback m_on_complete;
    std::string m_product_id;
};

/// Text key of the purchase's success box; its "%d" is the premium currency bought.
constexpr std::string_view purchase_success_text = "*CityRealMoneyPurchaseSuccess";
constexpr std::string_view purchase_failure_text = "*CityRealMoneyPurchaseFailed";

/// The store and the money barter.
void register_payments(engine& host);

} // namespace city
