#pragma once

#include "engine/ui/dialog.h"
#include "events/new_year_2019/chests/chests_and_keys_manager.h"

#include <string>
#include <string_view>
#include <vector>

namespace city::new_year {

/// One chest grade as the window lists it.
struct chest_row {
    std::string chest_class;
    std::string description;
    std::string image_name;
    std::string key_image_name;
    amount counter = 0;
    bool can_open_chest_for_key = false;
    bool can_open_chest_for_real = false;
    amount price = 0;
    std::string chests_keys_type;
};

/// The location's chests grade by grade with their counts, the keys held, and the two ways to open a chest: with its
/// key or for tarvbucks. The reward then plays in the chest opening window.
class ui_chests_and_keys_dlg final : public dialog {
public:
    const std::vector<chest_row>& rows() const { return m_chest_list; }
    void close_window() { close(); }

private:
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    bool on_end_dialog() override { return true; }
    void on_close_button_action() override { close(); }
    void notify_callback(const notification& event) override;

    void build_rows();
    void update_keys_count() const;
    void fill_row(int index, const widget& cell);
    void refresh();
    void open_for_key(const chest_row& row, const widget& button);
    void open_for_real(const chest_row& row, const widget& button);
    void show_no_key_notice(const chest_row& row, const widget& for_key, const widget& for_real);
    /// Takes the preview of the opening as the command about to be sent will draw it: an opening sent before has
    /// moved the draws on since the row was filled.
    callback success_handler(const std::string& chest, std::string_view drop_action);
    callback error_handler();
    void on_info_button_action() const;

    chests_and_keys_manager* m_manager = nullptr;
    std::vector<chest_row> m_chest_list;
};

} // namespace city::new_year
