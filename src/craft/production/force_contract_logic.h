#pragma once

#include "engine/ui/widget.h"

#include <memory>

namespace city {
struct craft_slot;
struct object_info;
} // namespace city

namespace city::craft {

class produce_dlg_base;

/// The speed-up button of a cell in work. The kinds differ in how it is paid for.
class force_contract_logic : public std::enable_shared_from_this<force_contract_logic> {
public:
    force_contract_logic(produce_dlg_base& owner, const widget& cell, int idx)
        : m_owner(owner), m_cell(cell), m_idx(idx)
    {
    }
    virtual ~force_contract_logic() = default;

    static std::shared_ptr<force_contract_logic> choose(
        produce_dlg_base& owner, const widget& cell, int idx, const object_info& contract);

    virtual void show_batton_label() const = 0;
    virtual void try_force() const = 0;

protected:
    /// Does nothing when the contract has finished meanwhile.
    void force_contract() const;

    produce_dlg_base& m_owner;
    widget m_cell;
    int m_idx;

private:
    void run_progress_out() const;
    void pick_forced_product() const;
};

/// Keeps a price that falls with the time left current; a fixed one stays.
void update_force_button_label(const craft_slot& slot, const widget& cell);

} // namespace city::craft
