#pragma once

#include "engine/ui/dialog.h"
#include "engine/ui/window.h"

#include <string>
#include <string_view>

namespace city {
struct object_info;
}

namespace city::conveyor {

/// The same window in two looks; each has the layout of its name.
constexpr std::string_view military_remove_contract_dlg = "military_remove_contract_dlg";
constexpr std::string_view production_remove_contract_dlg = "production_remove_contract_dlg";

struct remove_contract_params {
    object_id m_current_object_id = 0;
    int m_idx = 0; ///< The position in the queue, from 0.
    std::string m_contract_type_name;
    double m_cost = 0;                          ///< The coins shown as returned.
    const object_info* m_object_info = nullptr; ///< The contract's product.
    callback m_ok_callback;                     ///< The server has confirmed; this window is long gone by then.
    callback m_error_callback;                  ///< Refused, locally or by the server.
    callback m_end_callback;                    ///< Closes the opener; this window leaves the opener open.
    lumo_dialog_theme_type m_theme = lumo_dialog_theme_type::standard;
};

/// Asks before a waiting contract is taken out of a production line's queue.
class remove_contract_dlg final : public dialog, public remove_contract_params {
    void on_init_dialog() override;

    void create_dialog_elements();
    void remove_contract_action() const;
};

} // namespace city::conveyor
