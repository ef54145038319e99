#pragma once

#include "engine/collections/unique_collections.h"
#include "engine/ui/dialog.h"

#include <functional>
#include <string_view>
#include <vector>

namespace city {

struct object_info;

/// What sets one buff window apart from the others.
struct baff_info_style {
    std::string_view collection;
    std::string_view layout;
    /// Opens its log lines, such as "[mining_baff_info_dlg]".
    std::string_view log_prefix;
    /// The collections hub of its location: its building site's quest tag, and its finished stage's.
    std::string_view hub_place_tag = "center_of_unique_structures_place";
    std::string_view hub_complete_tag = "center_of_unique_structures_buildsite";
};

/// A window that adds up a figure: its own share, a line for each building of one collection that raises it, and the
/// sum. It grows with its lines. OK leads to the collections hub, and to the collection once the hub is finished.
class baff_info_dlg : public dialog {
public:
    explicit baff_info_dlg(baff_info_style style) : m_style(style) {}

protected:
    using buff_test = std::function<bool(const unique_building_info&)>;

    /// Logs why, and ends the window.
    void give_up(std::string_view reason) const;
    void load_frame(std::string_view title);

    /// The stages that give the buff, from the collection's last building to its first.
    static std::vector<const object_info*> get_baff_stages(const unique_collection_info& collection, buff_test gives);
    /// Above the lines so far, with the stage's name as its title.
    widget add_baff_line(std::string_view layout, const object_info& stage);
    /// `own_line` is the line that stands above the bonuses.
    void fit_to_lines(const widget& own_line) const;
    /// Writes a line's one value and notes it for `align_icons`.
    void configure_baff_line(const widget& line, std::string_view value);
    /// The values stand flush right, so this puts every noted icon just before the widest of them.
    void align_icons() const;

    const baff_info_style& style() const { return m_style; }
    /// The collection of the style; null when the configuration lacks it.
    const unique_collection_info* collection() const;

    /// Closes the window, and leads to the hub and the collection.
    void ok_button_action() const;

private:
    baff_info_style m_style;
    double m_offset = 0;
    std::vector<widget> m_value_lines;
};

} // namespace city
