#pragma once

#include "engine/transport/transit.h"
#include "engine/ui/dialog.h"

#include <array>

namespace city {

/// The four steps of the transit chain from the mining location to the sale, marked for the warehouse that it was
/// opened for, with a Go button on the step to take next. It only navigates.
class city_transit_warehouse_info_dlg final : public dialog, public city_transit_warehouse_info_params {
public:
    enum class cell_state { active, inactive };
    /// What one situation of the player shows.
    struct situation {
        std::array<cell_state, 4> cells;
        bool sets_cells;
        int marker;  ///< 0 for none.
        int go_cell; ///< 0 for none.
        void (city_transit_warehouse_info_dlg::*go)();
    };

    // The Go actions that the situations name.
    void go_to_logistic();
    void goto_central_warehouse_to_cargo_port();
    void goto_tarvelund_central_warehouse_action();
    void goto_main_to_mining_logistic_action();
    void show_warehouse_train_page();

private:
    void on_init_dialog() override;
    widget create_cell(const widget& board, int index, const rectangle& rect);
    void travel(int room_id, bool to_warehouse);

    const situation* m_situation = nullptr;
};

} // namespace city
