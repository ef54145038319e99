#pragma once

#include "engine/ui/dialog.h"
#include "neighborhood/dialogs/neighborhood_emblem.h"
#include "neighborhood/records/neighborhood_dialogs.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace city::neighborhood::dialogs {

/// Composes a clan emblem layer by layer: each row steps through its layer's items and opens a six-colour palette.
/// Unique items that hide other layers or force a colour lock those controls; unseen ones carry alerts. It works on
/// its own copy and sends nothing: Save hands the copy to the opener.
class ui_neighborhood_edit_emblem final : public dialog, public ui_neighborhood_edit_emblem_params {
public:
    /// The colour that a locked layer takes.
    static constexpr int grey_color_emblem_index = 2;

    bool emblem_was_changed() const { return m_emblem != m_snapshot; }
    const emblem_info& working_emblem() const { return m_emblem; }

private:
public:
    /// One row of the editor, for one layer.
    struct row {
        emblem_layer layer;
        std::string_view name; ///< In the row's tags: "icon", "pattern", "background".
        std::string_view preview_image;
        std::string_view alert;
        std::string_view inc_alert;
        std::string_view title_key;
        std::string_view title_default;
        std::string_view lock_key;
        std::string_view lock_default;
    };

private:
    /// What a row's palette area holds.
    struct palette {
        widget palette_button;
        widget lock_palette_button;
        widget dec_button;
        widget lock_dec_button;
        widget inc_button;
        widget lock_inc_button;
        widget palette_widget;
        int selected_color = 0;
    };

    void on_init_dialog() override;
    void on_post_init_dialog() override;
    bool on_end_dialog() override;
    void end_dialog() override;

    void set_texts();
    void init_palette(const row& layer_row);
    void wire_step_buttons(const row& layer_row);
    void toggle_palette(emblem_layer layer);
    void choose_color(emblem_layer layer, int color);
    void step(const row& layer_row, int direction);
    void set_disable_emblem_item();
    void update_edit_emblem_tab();
    void update_row(const row& layer_row);

    /// The entry that the lock rules look at: the last with the record's index, else the list's first.
    const emblem_entry* locking_entry(emblem_layer layer);
    palette& palette_of(emblem_layer layer) { return m_palettes[static_cast<std::size_t>(layer)]; }
    void on_save_emblem_button_action();
    void on_cancel_button_action() { close(); }
    static void show_warning(std::string_view key, std::string_view default_text, callback on_ok = {});

    neighborhood_emblem* m_model = nullptr;
    emblem_info m_emblem;
    emblem_info m_snapshot;
    std::array<palette, 3> m_palettes; ///< The palette_map, by layer.
    std::optional<emblem_layer> m_open_palette;
    widget m_preview;
};

} // namespace city::neighborhood::dialogs
