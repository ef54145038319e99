#pragma once

#include "core/ui_utils.h"
#include "neighborhood/services/emblem_service.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace city::neighborhood {

/// The three stacked layers of an emblem.
enum class emblem_layer { bg, border, symbol };
inline constexpr std::array emblem_layers = {emblem_layer::bg, emblem_layer::border, emblem_layer::symbol};

/// One selectable item of a layer. Ordinary items are only a value; a unique item, won in clan competitions, also
/// has its id and may force its layer's colour and hide layers while it is selected.
struct emblem_entry {
    int value = 0;
    std::optional<std::string> unique_id;
    std::optional<int> color; ///< -1 is no tint.
    bool disable_bg = false;
    bool disable_border = false;
    bool disable_symbol = false;

    bool disables(emblem_layer layer) const;
};

using emblem_index_list = std::vector<emblem_entry>;

/// The position of the last entry with that value; the first position when none has it, or nothing with
/// `no_default`.
std::optional<std::size_t> get_index_by_emblem_item_index(
    const emblem_index_list& list, int value, bool no_default = false);
bool is_exists_emblem_index(const emblem_index_list& list, int value);

/// A row of the colour table: the values that a layer's tint container takes.
struct emblem_color {
    double h = 0;
    double s = 0;
    double l = 0;
};

/// The index of the layer in the record, and its colour.
int& layer_index(emblem_info& record, emblem_layer layer);
int layer_index(const emblem_info& record, emblem_layer layer);
int& layer_color(emblem_info& record, emblem_layer layer);
int layer_color(const emblem_info& record, emblem_layer layer);

/// The one model of clan emblems that every clan feature draws and edits: the emblem's images and tints, and per
/// layer the list of selectable items, which the own clan's unique items extend. It reads the clans configuration
/// when it is first used.
class neighborhood_emblem final : public emblem_model_service {
public:
    static constexpr std::string_view emblem_layout = "ui_neighborhood_emblem";
    /// A widget that holds it has an emblem built.
    static constexpr std::string_view background_image_tag = "emblem_background_image";
    /// Kept for records that arrive with it; stepping never reaches it.
    static constexpr int bot_emblem_item_index = -1;

    static std::span<const emblem_color> get_colors();
    /// Null for a colour outside the table, which draws no tint.
    static const emblem_color* find_color(int color);
    /// "1" for 0 and up from 1; "negative_" and 1 − n from 0 down.
    static std::string get_real_index_postfix(int n);

    emblem_info get_default_emblem_info() const override { return {}; }
    emblem_info get_random_emblem_info() override;
    /// Every member to 0, and the lists back to the ordinary items.
    void reset_emblem_info(emblem_info& record);
    void set_unique_emblems(const unique_emblems& owned) override;

    // Stepping: the record's index moves to the next or previous item of its layer's list, and is answered.
    int inc_background_index(emblem_info& record) { return step(record, emblem_layer::bg, +1); }
    int dec_background_index(emblem_info& record) { return step(record, emblem_layer::bg, -1); }
    int inc_pattern_index(emblem_info& record) { return step(record, emblem_layer::border, +1); }
    int dec_pattern_index(emblem_info& record) { return step(record, emblem_layer::border, -1); }
    int inc_icon_index(emblem_info& record) { return step(record, emblem_layer::symbol, +1); }
    int dec_icon_index(emblem_info& record) { return step(record, emblem_layer::symbol, -1); }
    int get_next_bg_index(int index) { return stepped(emblem_layer::bg, index, +1); }
    int get_prev_bg_index(int index) { return stepped(emblem_layer::bg, index, -1); }
    int get_next_border_index(int index) { return stepped(emblem_layer::border, index, +1); }
    int get_prev_border_index(int index) { return stepped(emblem_layer::border, index, -1); }
    int get_next_symbol_index(int index) { return stepped(emblem_layer::symbol, index, +1); }
    int get_prev_symbol_index(int index) { return stepped(emblem_layer::symbol, index, -1); }
    int get_next_index(emblem_layer layer, int index) { return stepped(layer, index, +1); }
    int get_prev_index(emblem_layer layer, int index) { return stepped(layer, index, -1); }
    int step(emblem_info& record, emblem_layer layer, int direction);

    const emblem_index_list& index_list(emblem_layer layer);
    const emblem_index_list& bg_index_list() { return index_list(emblem_layer::bg); }
    const emblem_index_list& border_index_list() { return index_list(emblem_layer::border); }
    const emblem_index_list& symbol_index_list() { return index_list(emblem_layer::symbol); }
    /// The counts of ordinary items.
    int bg_max_index() { return item_count(emblem_layer::bg); }
    int border_max_index() { return item_count(emblem_layer::border); }
    int symbol_max_index() { return item_count(emblem_layer::symbol); }
    /// The entry that the index selects: the last with that value; one that the list lacks is appended first.
    const emblem_entry& selected_entry(emblem_layer layer, int index);

    // Drawing.

    static std::string get_layer_image_name(emblem_layer layer, int index);
    static std::string get_background_image_names(const emblem_info& record);
    static std::string get_border_image_name(const emblem_info& record);
    static std::string get_symbol_image_name(const emblem_info& record);
    /// Each layer image's `image_name` and `visible`.
    /// Each layer image's `image_name` and `visible`, by the image's tag.
    ui_utils::content_map get_emblem_widget_properties(const emblem_info& record);
    /// Whether the layer is hidden: some layer's selected entry carries its flag.
    bool get_emblem_item_disable(const emblem_info& record, emblem_layer layer);

    /// A new child of the parent, at the rectangle (the parent's own when none is given), with the emblem built in.
    widget create_widget(const widget& parent, const emblem_info& record, std::optional<rectangle> rect = {},
        std::string_view tag = "");
    void build_widget(const widget& target, const emblem_info& emblem, std::string_view tag = "",
        bool ignore_default = false) override;
    void update_widget(const widget& target, const emblem_info& emblem) override;
    static void update_widget_colors(const widget& target, const emblem_info& record);
    /// A hue of -1 for a colour outside the table; the saturation and lightness then stay.
    static void apply_color(const widget& tint, std::optional<int> color);

    // Unique items not yet shown to the player.

    static bool is_unique_emblem_item_shown(std::string_view id);
    bool is_exists_unique_item_for_show(emblem_layer layer);
    bool is_exists_unique_bg_item_for_show() { return is_exists_unique_item_for_show(emblem_layer::bg); }
    bool is_exists_unique_border_item_for_show() { return is_exists_unique_item_for_show(emblem_layer::border); }
    bool is_exists_unique_symbol_item_for_show() { return is_exists_unique_item_for_show(emblem_layer::symbol); }
    bool is_exists_unique_emblem_item_for_show() const override;

private:
    struct layer_counts {
        int items = 0;
        int colors = 0;
    };

    void ensure_loaded();
    void rebuild_lists();
    int stepped(emblem_layer layer, int index, int direction);
    int item_count(emblem_layer layer)
    {
        ensure_loaded();
        return m_counts[static_cast<std::size_t>(layer)].items;
    }
    emblem_index_list& list_of(emblem_layer layer);
    void setup_images(const widget& target, const emblem_info& record);

    bool m_loaded = false;
    std::array<layer_counts, 3> m_counts{};
    std::array<emblem_index_list, 3> m_lists;
};

/// The model of the game; null while the clan screens are not part of it.
neighborhood_emblem* get_neighborhood_emblem();

} // namespace city::neighborhood
