#pragma once

#include "craft/production/craft_dlg_config.h"
#include "engine/ui/widget.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace city::craft {

/// A picture that can be dragged: a recipe, or the contract in a cell.
struct contract_slot {
    int idx = 0; ///< One slot a number. Recipes have their position, from 1; cells come after them.
    std::string contract_type;
    std::string texture; ///< What a drop target previews.
    city::widget widget;
    city::widget widget_parent; ///< Owns the picture at rest; during a drag the dialog does.
    bool available_drag = true;
};

/// Moves contract pictures under the finger and says where they land; what a drop means is the dialog's business.
/// Points are on the screen. Slots and targets whose widgets have died are dropped.
class drag_tools {
public:
    /// The craft slot that a drop is meant for; none stands for the first free one.
    using drop_target = std::optional<int>;
    /// Where the finger is over no apply widget.
    static constexpr int no_target = -1;

    struct callbacks {
        /// True when the contract was started; otherwise the player has been told why not.
        std::function<bool(const contract_slot& slot, drop_target idx)> start_contract_callback;
        /// Null clears the preview.
        std::function<void(const contract_slot* slot, drop_target idx)> preview_contract_callback;
    };

    /// Adds to what is listed already.
    void initialize(const widget& dialog, const std::vector<contract_slot>& slots, const craft_dialog_cfg& config,
        const widget& object_apply_widget, callbacks reactions);

    /// Replaces the slot of the same number.
    void add_open_contract_slot(contract_slot slot);
    /// Its picture goes back to its place, even from under the finger.
    void remove_open_contract_slot(int idx);
    void clear_open_contract_slots();
    const contract_slot* find_open_contract_slot(int idx) const;

    /// Apply widgets are told apart by their tags.
    void add_apply_widget(const widget& target, drop_target idx = {});
    void remove_apply_widget(const widget& target);
    void clear_apply_widgets() { m_apply_widgets.clear(); }

    const contract_slot* get_tool_under_point(vector2 point) const;
    bool is_can_apply(vector2 point) const { return get_idx_apply_widget(point) != no_target; }
    drop_target get_idx_apply_widget(vector2 point) const;

    void on_dialog_touch_pressed(vector2 point);
    void on_dialog_touch_pressed_with_defined_tool(vector2 point, std::optional<int> slot_idx);
    void on_tool_released(vector2 point);
    /// Drops the selection, and leaves the picture where it is.
    void clear_current_tool_activity();

    void update(double dt, vector2 point);

private:
    struct item : contract_slot {
        double current_scale = 1;
        double drag_state_coef = 0; ///< 0 draws the picture in its place, 1 under the finger.
        vector2 drag_pos;
        /// Hovering over a cell has started the contract, so the release need not glide back.
        bool release_drag_state_coef_by_untouch = false;
    };

    struct apply_entry {
        city::widget widget;
        drop_target idx;
    };

    item* find_item(std::optional<int> idx);
    void remove_items(const std::function<bool(const item&)>& is_gone);
    void announce_target(drop_target target);
    void follow_finger(item& dragged, double dt, vector2 point);
    /// Takes a copy, as the dialog may rebuild its slots in answer.
    bool start_contract(contract_slot slot, drop_target target) const;

    widget m_dialog;
    craft_dialog_cfg m_dialog_config;
    callbacks m_callbacks;
    std::vector<item> m_items;
    std::vector<apply_entry> m_apply_widgets;

    std::optional<int> m_selected_tool;
    vector2 m_cursor_offset;        ///< From the finger to the picture's centre; it melts away during the drag.
    drop_target m_show_preview_idx; ///< The target that was announced last.
};

} // namespace city::craft
