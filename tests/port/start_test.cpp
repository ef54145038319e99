// A port's start-up, step by step as docs/porting.md gives it, in a program that links the game's registration and
// the engine, without the stand-in or the host: the package is read from the checkout's data/, the documents are held
// in memory and the server link keeps what it is sent. The port's own CMakeLists.txt beside it builds it too, from a
// folder outside the checkout.
#include "engine/clock.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game_state.h"
#include "engine/module.h"
#include "engine/platform/assets.h"
#include "engine/platform/device.h"
#include "engine/platform/effects.h"
#include "engine/platform/http.h"
#include "engine/startup/startup_platform.h"
#include "engine/ui/dialog.h"
#include "features/register.h"
#include "support/files.h"

#include <gtest/gtest.h>
#include <map>

namespace city {
namespace {

// Both calls name the same root, the relative folder "data", so what is listed and what is read
// come from one tree.
class package_folder final : public asset_reader {
public:
    std::optional<std::string> read(const std::string& path) const override { return read_package_file("data", path); }
    std::vector<std::string> list(const std::string& folder, std::string_view extension) const override
    {
        return list_package_files("data", folder, extension);
    }
};

/// The device's documents, a file a path and a folder a path that ends in "/".
class documents_in_memory final : public file_api {
public:
    // The dot is put in here, so an extension is passed without one: "save" with "json" gives
    // "documents/save.json", and "save" with an empty extension gives "documents/save" with no dot
    // left at its end.
    std::string get_documents_path(std::string_view name, std::string_view extension) const override
    {
        return "documents/" + std::string(name) + (extension.empty() ? "" : "." + std::string(extension));
    }
    bool file_exist(const std::string& path) const override { return m_files.contains(path); }
    // Erasing by key gives the number of entries removed, 0 or 1 in a map, so removing a file that
    // is not there answers false.
    bool remove_file(const std::string& path) const override { return m_files.erase(path) == 1; }
    bool write_file(const std::string& path, std::string_view content) const override
    {
        // A file cannot be written into a folder that was not made: false comes back and nothing
        // is stored. An existing file is overwritten whole, not appended to.
        if (!directory_exist(get_directory(path)))
            return false;
        m_files.insert_or_assign(path, std::string(content));
        return true;
    }
    std::optional<std::string> read_text_file(const std::string& path) const override
    {
        const auto found = m_files.find(path);
        return found == m_files.end() ? std::nullopt : std::optional(found->second);
    }
    // Makes every folder on the way down and then the path itself: "documents/a/b" enters
    // "documents", "documents/a" and "documents/a/b". Folders already in the set stay as they are,
    // so a repeated call changes nothing and still answers true.
    bool check_create_directory(const std::string& path) const override
    {
        for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1))
            m_folders.insert(path.substr(0, slash));
        m_folders.insert(path);
        return true;
    }
    // The empty path stands for the root, which is not kept in the set, so that a path with no
    // folder in it still has a parent to be made in.
    bool directory_exist(const std::string& path) const override { return path.empty() || m_folders.contains(path); }
    bool create_directory(const std::string& path) const override
    {
        // Makes one level only. Without its parent the insertion is not reached; with it, the
        // answer is that of the insertion, so making the same folder twice gives true and then
        // false.
        return directory_exist(get_directory(path)) && m_folders.insert(path).second;
    }
    std::vector<std::string> get_dir_files_list(const std::string& path) const override
    {
        if (!directory_exist(path))
            return {};
        // A folder that exists lists "." and ".." before its files, so a caller has to skip them
        // and an empty folder gives two names. Only files directly inside are added, in the map's
        // order by path; subfolders are left out.
        std::vector<std::string> names{".", ".."};
        for (const auto& [file, content] : m_files)
            if (get_directory(file) == path)
                names.push_back(get_filename(file));
        return names;
    }
    bool rename_file(const std::string& from, const std::string& to) const override
    {
        const auto found = m_files.find(from);
        if (found == m_files.end())
            return false;
        // The text is moved out before the entry is erased, because erasing ends the iterator's
        // life. Storing it after the erase also lets a file be renamed to its own name; the other
        // way round the erase would take the new entry too.
        std::string content = std::move(found->second);
        m_files.erase(found);
        m_files.insert_or_assign(to, std::move(content));
        return true;
    }

private:
    // Mutable because the interface declares even its writing calls const.
    mutable std::map<std::string, std::string> m_files;
    // The documents folder is there from the start, so the path that get_documents_path gives for
    // a plain name can be written without making a folder first.
    mutable std::set<std::string> m_folders{"documents"};
};

// Commands are kept in the order they are sent and no reply is ever given, so the turns below have
// to run without an answer from a server.
class kept_commands final : public server_link {
public:
    void send(const wire_command& command) override { sent.push_back(command); }
    std::vector<wire_command> sent;
};

/// The device's side of what the engine does beyond the widgets and the field: a port's own would draw, save and open
/// its native windows; this one keeps the name of each effect as it comes.
class noted_effects final : public device_effects {
public:
    std::vector<std::string> heard;

private:
    void note(std::string_view effect) { heard.emplace_back(effect); }

    void save_game() override { note("save_game"); }
    void update_all_sales() override { note("update_all_sales"); }
    void on_sale_stoped(std::int64_t) override { note("on_sale_stoped"); }
    void on_restart_event_succeeded(vorn_quest_id, std::int64_t) override { note("on_restart_event_succeeded"); }
    void clear_extra_roads() override { note("clear_extra_roads"); }
    void set_tooltips(const game_object&, const std::vector<city_tooltip_data>&) override { note("set_tooltips"); }
    void update_stanby_status_image(const game_object&) override { note("update_stanby_status_image"); }
    void reload_textures(const game_object&) override { note("reload_textures"); }
    void set_drawing_enabled(const game_object&, std::string_view, bool) override { note("set_drawing_enabled"); }
    void set_local_proc_contract_input(const game_object&, object_type_id) override
    {
        note("set_local_proc_contract_input");
    }
    void set_city_hall_automation(const game_object&, bool) override { note("set_city_hall_automation"); }
    void activate_multi_tool() override { note("activate_multi_tool"); }
    void on_object_purchased(std::string_view, vector2, int) override { note("on_object_purchased"); }
    void on_tools_toolbar_button(std::string_view) override { note("on_tools_toolbar_button"); }
    // The one effect in this class that returns something: the answer is true whatever the
    // arguments are.
    bool check_transport_tutorial_resource(std::string_view, std::string_view, transport_object_type) override
    {
        note("check_transport_tutorial_resource");
        return true;
    }
    void update_transit_context(object_id) override { note("update_transit_context"); }
    void on_craft_contract_put(const game_object&, int) override { note("on_craft_contract_put"); }
    void on_craft_contract_picked(const game_object&, int, std::string_view) override
    {
        note("on_craft_contract_picked");
    }
    void on_craft_contract_forced(const game_object&, int) override { note("on_craft_contract_forced"); }
    void prepare_rocket(const game_object&, std::string_view) override { note("prepare_rocket"); }
    void prepare_start_rocket(std::string_view) override { note("prepare_start_rocket"); }
    void start_rocket(std::string_view) override { note("start_rocket"); }
    void follow_up_launch(object_id) override { note("follow_up_launch"); }
    void set_clear(bool) override { note("set_clear"); }
    void update_chat_counter_label(int) override { note("update_chat_counter_label"); }
    void update_add_coins_button() override { note("update_add_coins_button"); }
    void set_chat_button_online(bool) override { note("set_chat_button_online"); }
    void on_reward_flight(const std::vector<std::string>&, std::string_view, bool) override
    {
        note("on_reward_flight");
    }
    void lock_interface() override { note("lock_interface"); }
    void resume_ad_mechanics() override { note("resume_ad_mechanics"); }
    void show_object_info_with_text_msgbox(
        std::string_view, std::string_view, std::string_view, std::string_view) override
    {
        note("show_object_info_with_text_msgbox");
    }
    void show_apply_buildmaterials_dialog(std::string_view) override { note("show_apply_buildmaterials_dialog"); }
    void show_need_connect_message(bool) override { note("show_need_connect_message"); }
    void open_new_room(int) override { note("open_new_room"); }
    void open_unsupported_room(std::string_view) override { note("open_unsupported_room"); }
    void open_unsupported_zone(int, int) override { note("open_unsupported_zone"); }
    void on_add_chips_pressed() override { note("on_add_chips_pressed"); }
    void run_opener_callback(std::string_view) override { note("run_opener_callback"); }
};

/// The port's own window in place of each of the engine's stand-ins for a native one.
struct native_window final : dialog {
    void on_init_dialog() override {}
};

// Both times are in milliseconds and move together: the loop adds the ticks passed since the start
// to the server time, so tick 10'020 goes with 1'700'000'000'020.
constexpr clock_start start{.tick = 10'000, .server_time = 1'700'000'000'000};
constexpr millis frame = 20;

TEST(port, starts_the_game_with_every_feature_on_the_engine_alone)
{
    // What the engine is handed by reference or pointer is declared before it. Locals are
    // destroyed in reverse order, so the engine goes first and these outlive it.
    const package_folder assets;
    documents_in_memory documents;
    kept_commands server;
    noted_effects effects;
    std::vector<std::string> problems;

    engine host(assets, start);
    host.device() = {.is_phone = false, .is_tablet = true, .screen_size_cx = 2048, .screen_size_cy = 1536};
    host.application().build = 1;
    host.platform().push_notifications_token = "port-push-token";
    host.backend_connection().platform_code = "android_google";
    host.cmd_processor().set_server_link(&server);
    host.plug_in<file_api>(&documents);
    host.plug_in<device_effects>(&effects);
    host.check_plugs();
    register_features(host);
    // The windows are swapped before the state is loaded and the first turn is run, so both
    // already find the port's own under these names.
    for (const std::string_view name : {"not_enough_bucks_dlg", "not_enough_gold_dlg", "object_required_dlg",
             "shop_dlg", "barn_dlg", "registration_dlg", "enter_name_dlg", "request_message_dlg", "invite_friends_dlg",
             "add_bucks_dlg", "select_person_ask_item_dlg", "ask_material_send_response_dlg", "railroad_required_dlg",
             "ruby_buy_dlg", "uber_house_info_dlg", "contracts_shop_dlg", "action_requied_scriptable_dlg",
             "military_top_players_dlg", "not_enough_water_dlg", "not_enough_energy_dlg", "city_storage_dlg"})
        host.modules().replace_placeholder<native_window>(name);
    host.game_state().load(host.game_state().initial_state());
    host.log().set_sink([&](const log_line& line) {
        if (line.kind == log_kind::error || line.kind == log_kind::fault)
            problems.push_back(line.text);
    });
    // Fifty turns of 20 ms, ticks 10'000 to 10'980, just under a second of play. Both clocks are
    // set before each turn, so that a turn does not see one of them a frame behind the other.
    for (millis tick = start.tick; tick < start.tick + 50 * frame; tick += frame) {
        host.clock().set_tick(tick);
        host.clock().set_server_time(start.server_time + tick - start.tick);
        host.turn();
    }

    // Compared with an empty list rather than asked whether it is empty, so a failure prints the
    // lines that were logged.
    EXPECT_EQ(problems, std::vector<std::string>{});
    // The game's own modules are there, a feature's among them.
    const auto modules = host.modules().list();
    EXPECT_TRUE(std::ranges::any_of(modules, [](const auto& module) { return module.second == "city_trunk_dlg"; }));

    // The sink refers to a local of this test and the plugs are pointers to others, so each is
    // taken back while those are still alive.
    host.log().set_sink({});
    host.plug_in<device_effects>(nullptr);
    host.plug_in<file_api>(nullptr);
    host.cmd_processor().set_server_link(nullptr);
}

} // namespace
} // namespace city
