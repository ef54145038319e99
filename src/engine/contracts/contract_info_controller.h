#pragma once

#include "engine/model/object_info.h"
#include "engine/ui/window.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {

class dialog_service;

constexpr std::string_view contract_info_dlg_name = "contract_info_dlg";
constexpr std::string_view contract_info_heliport_bc_dlg_name = "contract_info_heliport_bc_dlg";

/// An object type that a contract depends on: an entry of the contract's "require_objects".
struct require_object {
    std::string type_name;
    std::string description;
    std::string image;
    amount count_on_field = 0;
    amount max_count = 0;
    amount material_count = 0; ///< When above 0, the cost goes by this in place of the count on the field.
    amount buy = 0;            ///< Coins that each unit adds to the cost...
    amount sell = 0;           ///< ...and to the reward.
};

/// A contract's required objects, as the field stands when this is made.
class contract_info_controller {
public:
    explicit contract_info_controller(const object_info& contract);

    const std::string& get_contract_description() const { return m_contract->description; }
    const std::vector<require_object>& require_objects() const { return m_objects; }
    /// The contract's own price, and what the objects on the field add to it.
    amount get_contract_sell_price() const;

    void create_coins_buy_icon(int index, const widget& stub) const;
    void create_coins_sell_icon(int index, const widget& stub) const;
    /// Opens the shop at that type, or says that the field has as many as count.
    void on_add_object(int index) const;

private:
    const object_info* m_contract;
    std::vector<require_object> m_objects;
};

struct contract_info_dlg_params {
    std::optional<contract_info_controller> m_controller;
};

/// A contract with "heliport" gets the heliport's window.
window show_contract_info(const object_info& contract);

/// For scenarios: "show_contract_info", with `contract`.
void add_contract_info_opener(dialog_service& dialogs);

} // namespace city
