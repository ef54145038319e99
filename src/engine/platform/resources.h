#pragma once

#include "engine/plugged_interface.h"
#include "support/types.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace city {

class asset_reader;

enum vorn_resource_type { resource_type_mp3 };

/// The device's download of a resource that is not on it yet, plugged into the engine (`engine::plug_in`). Without
/// one a resource that is not on the device never arrives.
class resource_link : public plugged_interface<resource_link, "resource_link"> {
public:
    virtual ~resource_link() = default;
    /// Fetches the resource; `done` runs once on the game thread, never inside the call: with true once it is on the
    /// device, with false when the download failed (the next time the resource is wanted it is asked for again).
    virtual void download(std::string_view name, std::function<void(bool arrived)> done) = 0;
};

/// A downloadable resource. It lasts as long as the engine.
class vorn_resource {
public:
    explicit vorn_resource(std::string name) : m_name(std::move(name)) {}

    /// Marks it as wanted: one that is not on the device is asked of the resource link, once until it arrives or the
    /// download fails.
    void touch();

    bool ready = true;

private:
    std::string m_name;
    bool m_is_downloading = false;
};

enum class resource_status { ready, not_downloaded, unknown };

/// An open file of the application bundle; it closes when it goes.
class bundle_stream {
public:
    explicit bundle_stream(std::string content) : m_content(std::move(content)) {}

    /// Nothing for a file that is empty.
    std::optional<std::string> read_text_file_from_stream() const;

private:
    std::string m_content;
};

/// Downloadable resources, and the files of the application bundle (the package's bundle/).
class resource_manager {
public:
    explicit resource_manager(const asset_reader& assets) : m_assets(assets) {}

    /// Every resource exists and is ready until `set_status` says otherwise; an unknown one is null.
    vorn_resource* get_resource(vorn_resource_type type, std::string_view name);
    void set_status(std::string_view name, resource_status status);

    /// Nothing for a missing file, or for a name that leads out of the bundle, which is not asked of the package.
    std::optional<bundle_stream> open_file_from_bundle(std::string_view file_name) const;

private:
    vorn_resource& resource(std::string_view name);

    const asset_reader& m_assets;
    name_map<vorn_resource> m_resources;
    std::set<std::string, std::less<>> m_unknown;
};

} // namespace city
