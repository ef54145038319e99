#pragma once

#include "craft/factories/missing_materials.h"
#include "craft/production/craft_slot_info_bubble.h"
#include "craft/production/craft_upgrade_bubble.h"
#include "craft/production/recipe_slots.h"
#include "engine/craft/craft_slots.h"
#include "engine/ui/window.h"

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace city::craft {

/// The production dialog's content for one building: the recipes, the bubbles and the starting of contracts. How the
/// contract slots are drawn is the factory's or the shop's own. Slots are numbered from 0.
class produce_dlg_base {
public:
    virtual ~produce_dlg_base() = default;

    void init();
    /// Takes away all that it has built; answers that are still on their way find nobody.
    void end();
    void on_level_changed();
    /// After a change of the game's state: redraws the contract slots when they no longer hold what was drawn, as
    /// after a refusal that took a put, a pick or a purchase back.
    void follow_slots();
    /// After a command of the window's own has run here: the slots as it left them count as drawn, since the window
    /// shows that change itself, on the answer or with an animation.
    void take_own_change() { m_drawn = take_slots_picture(); }
    /// A force of the window's own: that cell runs its bar out and then takes the product, and no redraw meanwhile
    /// (a refusal of another command, an answer) shows the product before it.
    void keep_forced_cell(int idx, const widget& cell) { m_forced_cells.insert_or_assign(idx, cell); }
    /// Whether that cell still runs a forced bar out: the slot has finished, as the force left it, and the bar runs.
    bool runs_forced_bar_out(int idx, const widget& cell);
    /// The window's timer step: refreshes the times and the prices as of now.
    void step_timer();
    /// The moment of the last timer step, or of the build: a redraw on another change shows the prices as of it, as a
    /// game without that change shows them until the next step.
    millis stepped_at() const { return m_stepped_at; }
    /// Refreshes the times and the prices.
    virtual void timer_update() const = 0;
    /// Redraws that slot, or all of them.
    virtual void update_active_contract(std::optional<int> idx = {}) = 0;
    /// How many cells the contract row has more than its layout.
    virtual int extra_row_cells() const { return 0; }

    void show_slot_info_bubble(const contract_slot& slot) const;
    void hide_bubble() const;
    /// What the bubbles show: the recipe held down, and whether the upgrade bubble is open.
    struct shown_bubbles {
        std::optional<int> held_slot;
        bool is_upgrade_open = false;
    };
    shown_bubbles bubbles() const;
    /// After the window is built anew for another level or another stage of its building, the bubbles that were shown
    /// show again, drawn for what it shows now: a level or a stage that a refusal takes back leaves them as the game
    /// that never had it shows them.
    void show_again(const shown_bubbles& shown);
    const base_info_bubble& info_bubble() const { return *m_craft_info_bubble; }
    craft_upgrade_bubble& upgrade_bubble() { return m_craft_upgrade_bubble; }

    /// The stage of the building that was drawn.
    const object_info& building() const { return m_building; }
    /// Null once the building has left the field.
    game_object* current_object() const;
    std::span<const craft_slot> active_contracts() const;
    const craft_slot* find_slot(int idx) const;

    /// For whatever may come after the dialog has ended or turned to another building.
    template <class Fn>
    auto guard(Fn fn) const
    {
        return m_life.guard(std::move(fn));
    }
    template <class T, class Fn>
    auto guard_or(T fallback, Fn fn) const
    {
        return m_life.guard_or(std::move(fallback), std::move(fn));
    }
    callback redraw_later(std::optional<int> idx = {});

protected:
    produce_dlg_base(production_stage& stage, const game_object& object, std::unique_ptr<base_info_bubble> info_bubble);

    virtual void set_headline();
    virtual void remove_build_widget();
    /// At its button, where the building has a next stage.
    virtual void open_upgrade_bubble() {}

    /// Gives a cell the look of that slot, and offers it to the drag tools as a picture or as a drop target.
    void update_active_contract_slot(const widget& cell, const craft_slot& slot, int idx);
    std::optional<int> get_first_free_active_contract_slot_idx() const;
    bool is_active_contract_slots_full() const { return !get_first_free_active_contract_slot_idx(); }

    production_stage& m_stage;

private:
    /// No item clears the preview.
    virtual void show_preview_widget(const contract_slot* item, drag_tools::drop_target idx) const = 0;
    virtual void hide_preview_widget() const = 0;

    void create_contract_slots();

    bool start_contract(const contract_slot& item, drag_tools::drop_target idx);
    bool try_put_contract(const std::string& contract_type, int idx);
    void show_craft_buy_material_dlg(const std::string& contract_type, const missing_materials& missing);
    std::string get_tooltip_message() const;

    /// What the slots held when they were last drawn: each slot's contract, worker and end, and the slots bought.
    using slots_picture = std::pair<std::vector<std::tuple<object_type_id, int, millis, millis>>, int>;
    slots_picture take_slots_picture() const;

    object_id m_object;
    const object_info& m_building;
    slots_picture m_drawn;
    millis m_stepped_at = 0;
    std::map<int, widget> m_forced_cells;
    recipe_slots m_recipes;
    std::unique_ptr<base_info_bubble> m_craft_info_bubble;
    craft_upgrade_bubble m_craft_upgrade_bubble;
    window m_buy_material_dlg;
    lifetime m_life;
};

} // namespace city::craft
