#include "engine/city_data.h"

#include "support/error.h"
#include "support/files.h"

namespace city {

city_data::city_data(std::string data_folder) : m_folder(std::move(data_folder))
{
    for (const auto& [name, path] : list_files(m_folder + "/city", ".json"))
        m_files.emplace_back(path, read_json_file(path));
    if (m_files.empty())
        fail("{}/city: no city data", m_folder);
}

std::vector<city_data::section> city_data::sections(std::string_view name) const
{
    std::vector<section> found;
    for (const auto& [path, document] : m_files)
        if (const json_view content = document[name])
            found.push_back({path, content});
    return found;
}

} // namespace city
