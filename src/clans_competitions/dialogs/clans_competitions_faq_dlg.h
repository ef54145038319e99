#pragma once

#include "engine/ui/dialog.h"

#include <string>
#include <vector>

namespace city::clans_competitions {

/// The questions of the clan competitions with their answers, in a table whose cells are as tall as their texts.
class clans_competitions_faq_dlg final : public dialog {
public:
    struct faq_entry {
        std::string title;
        std::string text;
        std::string image; ///< For this device.
    };

    clans_competitions_faq_dlg();

    int get_cell_count() const { return static_cast<int>(m_entries.size()); }
    widget create_cell(const widget& table, int index, const rectangle& rect) const;

private:
    void on_init_dialog() override;
    void on_post_init_dialog() override;

    void fit_cell_to_texts(
        const widget& cell, const faq_entry& entry, const widget& back, bool is_first, bool is_middle) const;

    std::vector<faq_entry> m_entries;
};

} // namespace city::clans_competitions
