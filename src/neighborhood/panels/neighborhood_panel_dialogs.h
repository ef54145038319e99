#pragma once

#include "neighborhood/core/neighborhood_cache.h"
#include "neighborhood/records/neighborhood_dialogs.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// The clan's smaller windows and popups that other clan windows open by name, with what their openers hand them.
namespace city::neighborhood {

constexpr std::string_view ui_neighborhood_show_dlg = "ui_neighborhood_show_dlg";
constexpr std::string_view ui_neighborhood_select_language_bubble = "ui_neighborhood_select_language_bubble";

/// The search filter edits a copy of the clan window's search and hands a copy back on Search.
struct ui_neighborhood_filter_params {
    search_params m_out_search_params;
    std::function<void(const search_params& params)> m_on_search_callback;
};

/// The description and picture of one clan level.
struct ui_neighborhood_level_params {
    std::string m_description;
    std::string m_image_name;
};

/// Another clan with its panel and members; only the record's id is read.
struct ui_neighborhood_show_params {
    neighborhood::neighborhood_manager* neighborhood_manager = nullptr; ///< Without it the window does not start.
    shared_neighborhood active_neighborhood;
    callback m_update_callback;
    callback m_join_neighborhood_callback;
};

/// One row of the access-type picker.
struct neighborhood_type_entry {
    int index = 0;
    std::string text;
};

/// The access-type picker, a popup made with `create_scriptable_widget` on the opening window: the opener sets these
/// on it (`scripting_object<ui_neighborhood_select_type_params>()`), calls `set_content` and places it.
struct ui_neighborhood_select_type_params {
    int m_current_index = 0; ///< The `index` of the entry marked.
    std::vector<neighborhood_type_entry> m_full_lang_table;
    /// Before the picker goes.
    std::function<void(const neighborhood_type_entry& entry)> m_on_change_callback;
};

/// The country picker, made the same way.
struct ui_neighborhood_select_language_params {
    int m_current_index = 0; ///< The 1-based position of the entry marked; 0 for none.
    std::vector<std::string> m_full_lang_table;
    /// The entry and its 1-based position, before the picker goes.
    std::function<void(const std::string& value, int position)> on_change;
};

} // namespace city::neighborhood
