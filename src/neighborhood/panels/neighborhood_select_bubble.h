#pragma once

#include "engine/ui/list.h"
#include "engine/ui/scriptable_widget.h"
#include "neighborhood/panels/neighborhood_panel_dialogs.h"
#include "neighborhood/panels/neighborhood_popup.h"

#include <string_view>

namespace city::neighborhood::panels {

/// A popup list beside a button of a clan window, from which the player picks one entry: the list "lang_spinboard",
/// served by "lang_spinboard_delegate", one cell a entry, the current one marked. A tap chooses and closes it.
class neighborhood_select_bubble : public scriptable_widget, public neighborhood_popup {
public:
    void set_content() override;
    void release_widget() override;

protected:
    /// Cells count from 1.
    virtual int entry_count() const = 0;
    virtual std::string_view cell_layout() const = 0;
    /// The country picker builds a cell's layout before it looks at the entry, the type picker after.
    virtual bool builds_before_check() const = 0;
    virtual bool has_entry(int position) const = 0;
    virtual bool is_current(int position) const = 0;
    virtual void fill_entry(int position, const widget& cell) const = 0;
    /// Calls the opener back with the entry.
    virtual void choose(int position) = 0;
    virtual void scroll(const list_widget& list) const = 0;
    /// What the cells need besides the entries.
    virtual void look_up() {}

private:
    void on_destroy() override;
    void handle_touch(const touch_event& touch) override;
    widget create_cell(const widget& list, int index, const rectangle& rect);

    widget m_selection_marker;
};

/// The country picker: a flag and a localised name in each cell.
class ui_neighborhood_select_language_bubble final : public neighborhood_select_bubble,
                                                     public ui_neighborhood_select_language_params {
public:
    /// The cell height that the device's lists use.
    static double cell_height();
    /// Gives the input capture to the picker.
    void get_back_capture() const;

private:
    int entry_count() const override { return static_cast<int>(m_full_lang_table.size()); }
    std::string_view cell_layout() const override { return "ui_neighborhood_select_language_cell"; }
    bool builds_before_check() const override { return true; }
    bool has_entry(int position) const override;
    bool is_current(int position) const override { return position == m_current_index; }
    void fill_entry(int position, const widget& cell) const override;
    void choose(int position) override;
    void scroll(const list_widget& list) const override;
    void look_up() override;

    const neighborhood::neighborhood_manager* m_neighborhood_manager = nullptr;
    bool m_has_country_codes = false;
};

/// The access-type picker: a text in each cell.
class ui_neighborhood_select_type_bubble final : public neighborhood_select_bubble,
                                                 public ui_neighborhood_select_type_params {
    int entry_count() const override { return static_cast<int>(m_full_lang_table.size()); }
    std::string_view cell_layout() const override { return "ui_neighborhood_select_type_cell"; }
    bool builds_before_check() const override { return false; }
    bool has_entry(int position) const override;
    bool is_current(int position) const override;
    void fill_entry(int position, const widget& cell) const override;
    void choose(int position) override;
    void scroll(const list_widget& list) const override { list.scroll_to_top(); }
};

} // namespace city::neighborhood::panels
