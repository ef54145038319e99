#pragma once

#include "engine/contracts/contract_info_controller.h"
#include "engine/ui/dialog.h"

namespace city {

/// Lists the objects that a contract depends on, with what they add to its cost and to its reward.
class contract_info_dlg final : public dialog, public contract_info_dlg_params {
public:
    /// The heliport's window shows costs without their multiplier, and the contract's full price as the reward.
    enum class variant { plain, heliport };

    explicit contract_info_dlg(variant kind) : m_is_heliport(kind == variant::heliport) {}

private:
    void on_init_dialog() override;

    void fill_heading(const widget& area) const;
    void fill_cell(const widget& cell, int index) const;
    void fill_totals(const widget& area) const;
    void on_add_object(int index) const;

    bool m_is_heliport;
};

} // namespace city
