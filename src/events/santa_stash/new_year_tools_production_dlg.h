#pragma once

#include "competitions/event_parts/event_tools_production.h"

#include <string_view>

namespace city::santa_stash {

/// The production page of the mine's tools factory: the event tools page, whose contract that needs a building leads
/// to that building's upgrade when it stands on the field.
class new_year_tools_production_dlg final : public event_parts::event_tools_production_page {
public:
    static constexpr std::string_view name = "new_year_tools_production_dlg";

    new_year_tools_production_dlg();

private:
    void fill_locked_contract(const widget& cell, const conveyor::contract_product& offer) const override;
};

} // namespace city::santa_stash
