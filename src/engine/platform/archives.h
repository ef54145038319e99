#pragma once

#include <string>

namespace city::zip_api {

/// Unpacks the archive of the documents (`file_api`) into a folder of the documents, which must exist; both are read
/// and written through the documents service. An archive that cannot be read, or that holds an entry which is
/// absolute, climbs out with "..", or is a link, unpacks nothing and gives false.
bool extract_files(const std::string& zip_path, const std::string& folder);

} // namespace city::zip_api
