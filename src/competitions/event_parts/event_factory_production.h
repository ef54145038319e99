#pragma once

#include "engine/scene/page.h"
#include "engine/ui/barn_animation.h"
#include "engine/ui/list.h"
#include "ui_common/conveyor/conveyor_controller.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city::event_parts {

/// What sets one event factory's production page apart from the others.
struct event_production_style {
    std::string_view layout;
    std::string_view contract_cell;
    std::string_view active_contract_cell;
    int contracts_visible_count = 6;
    /// The page tells the scene view which object's contracts it shows, and quiets the information button.
    bool marks_checked_object = true;
    /// A locked contract names what it needs by that object's progress text; otherwise by its required description.
    bool required_by_progress_text = true;
    /// The text key of what the force confirmation names as its product, and its text where none is given.
    std::string_view force_product;
    std::string_view force_product_default;
};

/// The production page of an event factory's building window: the contracts that it makes, and its queue of three,
/// where contracts are put for coins, forced for tarvbucks, removed for half their price and picked into the storage.
/// One command at a time: the lock holds from the scheduling until the next refresh.
class event_factory_production_page : public page {
public:
    explicit event_factory_production_page(event_production_style style) : m_style(style) {}

    void on_init_page() override;
    bool on_end_dialog() override;
    void on_end_page() override;
    void on_timer(millis tick) override { m_conveyor.timer().on_timer(tick); }
    void notify_callback(const notification& event) override;

protected:
    /// A contract cell whose contract and product are known, after the parts that every cell has.
    virtual void fill_contract_cell(const widget& cell, const conveyor::contract_product& offer);
    /// The end of the opening, once the lists are bound and the state is read.
    virtual void finish_init();
    /// A completed pick of the contract's product from the queue slot whose picture was `source` at the tap.
    virtual void pick_tool_animation(
        const conveyor::contract_product& picked, const std::optional<conveyor::contract_picture>& source);
    /// The refresh that a command's completion or the countdown asks for.
    virtual void on_conveyor_refresh() { update_content(); }
    /// What the page shows again when the state changes.
    virtual void on_state_changed() { update_content(); }
    /// The cells of the queue list.
    virtual list_delegate queue_cells();
    /// The contracts of the list, in their order.
    virtual std::vector<std::string> offered_contracts(const object_info& factory) const;
    /// The line has been read afresh.
    virtual void after_read(const game_object& /*factory*/) {}
    /// Whether the ready contract at that position may be picked now; a refusal tells the player why.
    virtual bool may_pick(int /*index*/) { return true; }

    /// The player asks for the ready contract at that position, from 0, shown in `cell`.
    void pick_tool(int index, const widget& cell);

    /// False when the page did not refresh: it is closing, or the refresh is already under way.
    bool update_content();
    void update_production_content();
    conveyor::conveyor_controller& conveyor() { return m_conveyor; }
    const event_production_style& style() const { return m_style; }

private:
    void bind_lists();
    void fill_available_contract(const widget& cell, const conveyor::contract_product& offer);

protected:
    /// A contract whose requirements are not met: the lock names what it needs and shows where to get it.
    virtual void fill_locked_contract(const widget& cell, const conveyor::contract_product& offer) const;
    list_widget contracts_spinboard() const { return list_widget(child("contracts_spinboard")); }
    list_widget active_contracts_spinboard() const { return list_widget(child("active_contracts_spinboard")); }

private:
    event_production_style m_style;
    conveyor::conveyor_controller m_conveyor{*this, [this] { on_conveyor_refresh(); }, [] {}};
    std::vector<std::string> m_conveyor_contracts;
    bool m_is_dialog_active = true;
    std::optional<city_barn_animation_impl> m_barn_animator;
    barn_animator_params m_barn_animator_params;
};

/// The contracts that the page lists: none in the tutorial, and outside it all but the tutorial's own.
std::vector<std::string> listed_contracts(const object_info& factory);

} // namespace city::event_parts
