/*
 * Keeps one object per downloadable resource, made the first time its name is looked up or given a
 * status, and reads text files from the application bundle. A resource starts out ready; once a
 * status says otherwise, touching it starts a download whose callback makes it ready again.
 */
#include "engine/platform/resources.h"

#include "engine/engine.h"
#include "engine/platform/assets.h"

namespace city {

void vorn_resource::touch()
{
    resource_link* link = framework().find_component<resource_link>();
    // The exchange comes last, so the flag is set only when a download really starts; without a
    // link it stays false and a later touch can still ask.
    if (ready || !link || std::exchange(m_is_downloading, true))
        return;
    link->download(m_name, [this](bool arrived) {
        m_is_downloading = false;
        // A failed download does not undo a ready status that was set while it was running.
        ready = ready || arrived;
    });
}

std::optional<std::string> bundle_stream::read_text_file_from_stream() const
{
    return m_content.empty() ? std::nullopt : std::optional(m_content);
}

vorn_resource* resource_manager::get_resource(vorn_resource_type, std::string_view name)
{
    return m_unknown.contains(name) ? nullptr : &resource(name);
}

void resource_manager::set_status(std::string_view name, resource_status status)
{
    resource(name).ready = status == resource_status::ready;
    if (status == resource_status::unknown)
        m_unknown.emplace(name);
    else
        m_unknown.erase(std::string(name));
}

vorn_resource& resource_manager::resource(std::string_view name)
{
    return m_resources.try_emplace(std::string(name), std::string(name)).first->second;
}

std::optional<bundle_stream> resource_manager::open_file_from_bundle(std::string_view file_name) const
{
    if (!is_inside_path(file_name))
        return std::nullopt;
    std::optional<std::string> content = m_assets.read("bundle/" + std::string(file_name));
    return content ? std::optional(bundle_stream(std::move(*content))) : std::nullopt;
}

} // namespace city
