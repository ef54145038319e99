#pragma once

#include "core/city_scriptable_buildingsite.h"
#include "engine/scene/bubble.h"
#include "engine/ui/dialog.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {
class engine;
}

namespace city::santa_stash {

/// The mine entrance on the map: a tap opens the mine window, and its popup leads there too.
class scriptable_new_year_santa_stash_buildsite final : public buildsite_table {
public:
    answer<vorn_action> get_default_action(vorn_action_params*) override { return action_show_santa_stash_dlg; }
    bubble_answer get_bubble_me_lua_script_name() override;
    answer<bool> is_single_click_action(vorn_action) override { return false; }
    answer<bool> is_need_transform_render_for_status() override { return true; }
    answer<std::string> get_status_image_path_lua_impl() override;
};

class new_year_2017_santa_stash_bubble final : public bubble {
public:
    static constexpr std::string_view name = "new_year_2017_santa_stash_bubble";

private:
    void set_content() override;
};

struct buy_tools_params {
    /// The tool's place in the mine configuration's tool names, from 1.
    std::optional<int> tool_idx;
    std::optional<std::string> caption_id;
};

/// Packs of one mine tool for tarvbucks. A bought tool flies into the mine window as the purchase goes out; the
/// window closes once the purchase is done, and stays open after a failure.
class city_new_year_buy_tools_dlg final : public dialog, public buy_tools_params {
public:
    static constexpr std::string_view name = "city_new_year_buy_tools_dlg";

    struct pack {
        std::string icon_name;
        std::string item_name_pak;
        std::string item_name;
        std::string caption;
        amount gold = 0; ///< As the pack's roll holds it; shown and charged as its absolute value.
        amount quantity_item = 0;
    };

    const std::vector<pack>& tools_names_paks() const { return m_paks; }

private:
    void on_init_dialog() override;
    bool init();
    widget create_cell(const widget& list, int index, const rectangle& rect);
    void prepare_buy_tool(int position);
    void buy_tool(int position);
    void buy_tool_complete_success() const { close(); }
    static void buy_tool_complete_error(std::string_view pack_name);

    std::vector<std::string> m_tools_names;
    std::vector<pack> m_paks;
};

void register_santa_stash_entrance(engine& host);

} // namespace city::santa_stash
