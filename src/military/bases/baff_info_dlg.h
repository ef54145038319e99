#pragma once

#include "engine/collections/unique_collections.h"
#include "engine/ui/dialog.h"

namespace city {
struct object_info;
}

namespace city::military {

/// A window that adds up a figure: its own share, a line for each building of the military base collection that raises
/// it, and the sum. It grows with its lines, and has the layout of its name.
class baff_info_dlg : public dialog {
protected:
    using buff_test = bool (unique_building_info::*)() const;

    /// Logs why, and ends the window.
    void give_up(std::string_view reason) const;
    void load_frame(std::string_view title);

    /// The stages that give the buff, from the collection's last building to its first.
    static std::vector<const object_info*> get_baff_stages(const unique_collection_info& collection, buff_test gives);
    /// Above the lines so far, with the stage's name as its title.
    widget add_baff_line(std::string_view layout, const object_info& stage);
    /// `own_line` is the line that stands above the bonuses.
    void fit_to_lines(const widget& own_line) const;

private:
    void ok_button_action() const;

    double m_offset = 0;
};

} // namespace city::military
