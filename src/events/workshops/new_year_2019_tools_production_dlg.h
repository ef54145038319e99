#pragma once

#include "competitions/event_parts/event_factory_production.h"
#include "core/ui_animations.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city::new_year {

/// The production page of a workroom: three contracts at a time, sorted by their toys, put for coins while a booster
/// of the workroom's type goes with them; a queue of five places behind a spacer, those beyond the workroom's length
/// locked until it is improved; a ready toy is picked only while the warehouse has room for it, and flies to the
/// storage button. The countdown runs as fast as the booster makes the work go. There is no force here.
class new_year_2019_tools_production_dlg final : public event_parts::event_factory_production_page {
public:
    static constexpr std::string_view name = "new_year_2019_tools_production_dlg";

    new_year_2019_tools_production_dlg();

    void on_init_page() override;
    bool on_end_dialog() override;
    void on_timer(millis tick) override;
    void on_destroy() override;

private:
    void finish_init() override;
    std::vector<std::string> offered_contracts(const object_info& factory) const override;
    void fill_contract_cell(const widget& cell, const conveyor::contract_product& offer) override;
    list_delegate queue_cells() override;
    void after_read(const game_object& factory) override;
    bool may_pick(int index) override;
    void pick_tool_animation(
        const conveyor::contract_product& picked, const std::optional<conveyor::contract_picture>& source) override;

    /// The workroom's booster while it runs, which a put names; empty otherwise.
    std::string running_boost() const;
    void put_contract(const object_info& contract);
    void fill_queue_cell(int index, const widget& cell);
    void fill_working_place(const widget& cell, const object_info& contract);
    void fill_ready_place(int index, const widget& cell);

    /// The running booster's acceleration for the workroom; 0 without one.
    double m_booster_acceleration = 0;
    /// The storage button stands above the windows while a picked toy flies into it.
    ui_utils::lifted_widgets m_lifted;
    /// The tick of the countdown's last step since the last refresh.
    std::optional<millis> m_last_step;
    std::vector<widget> m_suns;
};

} // namespace city::new_year
