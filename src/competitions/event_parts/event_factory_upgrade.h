#pragma once

#include "core/common_upgrade_panel.h"
#include "engine/ui/dialog.h"
#include "ui_common/boxes/factory_upgrade_info_params.h"

#include <string>
#include <string_view>
#include <vector>

namespace city::event_parts {

/// What sets one event factory's upgrade page apart from the others.
struct event_upgrade_style {
    std::string_view layout;
    std::string_view name; ///< What its log lines begin with, in brackets.
};

/// The upgrade tab of an event factory: both stages, what the next one gives and costs, and the one or two products
/// that it unlocks; the information button opens the shared window about the next stage.
class event_factory_upgrade : public common_upgrade_panel {
public:
    explicit event_factory_upgrade(event_upgrade_style style);

private:
    void fill_next_stage(const object_info& next) override;
    void info_button_action(const object_info& next) override;
    void show_product(std::string_view slot, const object_info& product) const;

    event_upgrade_style m_style;
    std::vector<const object_info*> new_produce_items;
};

/// What an event factory makes: its picture and plate, and a cell for the product of each contract.
/// The parameters' `new_produce_items` are not read.
class event_factory_info_dlg final : public dialog, public factory_upgrade_info_params {
public:
    event_factory_info_dlg(std::string_view layout, std::string_view cell_layout)
        : m_layout(layout), m_cell_layout(cell_layout)
    {
    }

private:
    void on_init_dialog() override;

    std::string_view m_layout;
    std::string_view m_cell_layout;
    std::vector<std::string> m_contracts;
};

} // namespace city::event_parts
