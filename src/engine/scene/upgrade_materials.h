#pragma once

#include "engine/ui/widget.h"

#include <string>

namespace city {

class metro_style_dlg;
class scriptable_game_object;
class upgrade_panel;

/// The lower half of the upgrade page: a cell for each material, and the buttons that finish the upgrade.
class upgrade_materials {
public:
    explicit upgrade_materials(metro_style_dlg& owner) : m_owner(owner) {}

    void build(const widget& page);
    /// Does nothing once the page is gone.
    void update();

private:
    scriptable_game_object* object() const;
    upgrade_panel* panel() const;
    bool may_buy(const item_amounts& materials) const;

    void update_buttons(const item_amounts& missing);
    void update_progress(const item_amounts& missing);
    widget create_cell(const widget& list, int index, const rectangle& rect);
    void fill_cell(const widget& cell, const std::string& material, amount needed);

    void apply(const std::string& material);
    void apply_all();
    void buy(const item_amounts& materials);
    /// What buying the missing materials costs now, of `only` where it is not empty.
    amount missing_price(const std::string& only);
    void upgrade();

    metro_style_dlg& m_owner;
    widget m_page;
};

} // namespace city
