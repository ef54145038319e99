#include "engine/platform/resources.h"

#include "engine/city_data.h"
#include "engine/engine.h"
#include "support/files.h"

#include <filesystem>

namespace city {

void vorn_resource::touch()
{
    resource_link* link = framework().find_component<resource_link>();
    if (ready || !link || std::exchange(m_is_downloading, true))
        return;
    link->download(m_name, [this](bool arrived) {
        m_is_downloading = false;
        ready = ready || arrived;
    });
}

std::optional<std::string> bundle_stream::read_text_file_from_stream() const
{
    auto text = read_whole_file(m_path);
    return text && !text->empty() ? text : std::nullopt;
}

resource_manager::resource_manager(const city_data& data) : m_bundle_folder(data.folder() + "/bundle") {}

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
    namespace fs = std::filesystem;

    // Compared once resolved, so that neither "..", an absolute name nor a link leads out.
    std::error_code problem;
    const fs::path bundle = fs::canonical(m_bundle_folder, problem);
    if (problem)
        return std::nullopt;
    const fs::path file = fs::canonical(bundle / file_name, problem);
    if (problem || !file.generic_string().starts_with(bundle.generic_string() + '/') ||
        !fs::is_regular_file(file, problem))
        return std::nullopt;
    return bundle_stream(file.string());
}

} // namespace city
