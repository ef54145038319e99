// A port's start-up, step by step as docs/porting.md gives it, in a program that links the game's registration and
// the engine, without the stand-in or the host: the package is read from the checkout's data/, the documents are held
// in memory and the server link keeps what it is sent.
#include "engine/clock.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game_state.h"
#include "engine/module.h"
#include "engine/platform/assets.h"
#include "engine/platform/device.h"
#include "engine/recording_links.h"
#include "engine/startup/startup_platform.h"
#include "features/register.h"
#include "support/files.h"

#include <gtest/gtest.h>
#include <map>

namespace city {
namespace {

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
    std::string get_documents_path(std::string_view name, std::string_view extension) const override
    {
        return "documents/" + std::string(name) + (extension.empty() ? "" : "." + std::string(extension));
    }
    bool file_exist(const std::string& path) const override { return m_files.contains(path); }
    bool remove_file(const std::string& path) const override { return m_files.erase(path) == 1; }
    bool write_file(const std::string& path, std::string_view content) const override
    {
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
    bool check_create_directory(const std::string& path) const override
    {
        for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1))
            m_folders.insert(path.substr(0, slash));
        m_folders.insert(path);
        return true;
    }
    bool directory_exist(const std::string& path) const override { return path.empty() || m_folders.contains(path); }
    bool create_directory(const std::string& path) const override
    {
        return directory_exist(get_directory(path)) && m_folders.insert(path).second;
    }
    std::vector<std::string> get_dir_files_list(const std::string& path) const override
    {
        if (!directory_exist(path))
            return {};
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
        std::string content = std::move(found->second);
        m_files.erase(found);
        m_files.insert_or_assign(to, std::move(content));
        return true;
    }

private:
    mutable std::map<std::string, std::string> m_files;
    mutable std::set<std::string> m_folders{"documents"};
};

class kept_commands final : public server_link {
public:
    void send(const wire_command& command) override { sent.push_back(command); }
    std::vector<wire_command> sent;
};

constexpr clock_start start{.tick = 10'000, .server_time = 1'700'000'000'000};
constexpr millis frame = 20;

TEST(port, starts_the_game_with_every_feature_on_the_engine_alone)
{
    const package_folder assets;
    documents_in_memory documents;
    kept_commands server;
    recording_effects effects;
    std::vector<std::string> problems;

    engine host(assets, start);
    host.device() = {.is_phone = false, .is_tablet = true, .screen_size_cx = 2048, .screen_size_cy = 1536};
    host.application().build = 1;
    host.cmd_processor().set_server_link(&server);
    host.plug_in<file_api>(&documents);
    host.plug_in<device_effects>(&effects);
    host.check_plugs();
    register_features(host);
    host.game_state().load(host.game_state().initial_state());
    host.log().set_sink([&](const log_line& line) {
        if (line.kind == log_kind::error || line.kind == log_kind::fault)
            problems.push_back(line.text);
    });
    for (millis tick = start.tick; tick < start.tick + 50 * frame; tick += frame) {
        host.clock().set_tick(tick);
        host.clock().set_server_time(start.server_time + tick - start.tick);
        host.turn();
    }

    EXPECT_EQ(problems, std::vector<std::string>{});
    // The game's own modules are there, a feature's among them.
    const auto modules = host.modules().list();
    EXPECT_TRUE(std::ranges::any_of(modules, [](const auto& module) { return module.second == "city_trunk_dlg"; }));

    host.log().set_sink({});
    host.plug_in<device_effects>(nullptr);
    host.plug_in<file_api>(nullptr);
    host.cmd_processor().set_server_link(nullptr);
}

} // namespace
} // namespace city
