#pragma once

#include "spaceport/chain_descriptor.h"
#include "spaceport/spaceport_scripting_common.h"
#include "ui_common/conveyor/assembly_page.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace city {
struct part_slot_entry;
}

namespace city::boosters {
class boosters_manager;
}

namespace city::spaceport {

/// The assembly factory's page of its building window: the part cells, the rocket that the stored parts make with its
/// launch coins and missions, and one button that builds it for coins, forces the build for tarvbucks or picks the
/// finished rocket for the launch pad. A stored part can be sold from its cell; a missing one leads to its factory.
/// The page follows the factory's engine state at each refresh, and its countdown runs faster under a booster.
class rocket_assembly_page final : public conveyor::assembly_page {
public:
    explicit rocket_assembly_page(const chain_descriptor* chain) : assembly_page("assembly_button"), m_chain(*chain) {}

    void on_init_page() override;
    void on_timer(millis tick) override;
    bool on_end_dialog() override;
    void on_end_page() override;

    /// The host's hook after a confirmed sale; none by default.
    callback sell_rocket_hook;

    /// Whether the page of one of the chain's assembly factories on the field offers the part for sale: a factory
    /// waiting for its parts shows each stored part in its slot with a sell button.
    static bool lists_for_sale(const chain_descriptor& chain, const object_info& part);

private:
    /// The stored part that fills the slot, or null.
    static const object_info* part_in_slot(const part_slot_entry& entry, std::span<const object_info* const> parts);
    void update_data() override;
    void draw_stepped_price() const override { update_force_cost(); }
    /// The boosters manager's time left on the rocket, at the speed of the booster on it.
    work_reading read_work(const game_object& object) const override;
    bool find_all_parts(const game_object& object);
    void fill_cells();
    void fill_part_cell(const widget& cell, const part_slot_entry& entry, const object_info* part);
    void fill_rocket_widget(const game_object& object);
    void show_warning_label() const;
    void get_missions(const widget& rocket_block, const object_info& contract) const;
    void fill_ready_for_build();
    void fill_being_built(const game_object& object, const widget& button);
    void update_timer();
    void update_force_cost() const;
    /// Now, or `as_drawn`, as of the countdown's last step; none where the contract is unknown.
    std::optional<amount> force_price(const game_object& object, std::string_view log_name, bool as_drawn = false) const;

    void put_contract();
    void force_button_pressed();
    void on_force_button_pressed();
    void pick_contract();
    void sell_part_button_pressed(const widget& cell, const object_info* part);
    void sell_part_item(const widget& cell, const object_info* part);

    void lock_assembly_button() const { lock_action_button(); }
    void unlock_assembly_button() const { unlock_action_button(); }
    std::string event(std::string_view what) const;

    const chain_descriptor& m_chain;
    boosters::boosters_manager* m_boosters_manager = nullptr;

    const object_info* m_target_contract = nullptr;
    std::vector<const object_info*> m_parts_in_barn;
    std::vector<const part_slot_entry*> m_need_parts;
    std::string m_assembly_factory_tag;
    spaceport_assembly_factory_state m_state = not_all_part_build;
    widget m_timer_label;
    double m_timer_acceleration = 1;
    widget m_force_label;
    bool m_is_need_tick_tutorial = false;
};

} // namespace city::spaceport
