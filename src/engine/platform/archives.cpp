/*
 * Unpacks a zip archive in two passes: the first checks each entry's name and kind, the second
 * writes, so a refused entry is found before anything reaches the folder. The archive is read
 * whole into memory through the documents service, and libzip works on those bytes.
 */
#include "engine/platform/archives.h"

#include "engine/log.h"
#include "engine/platform/assets.h"
#include "engine/startup/startup_platform.h"

#include <sys/stat.h>
#include <zip.h>

namespace city::zip_api {
namespace {

// Discarding closes the archive without writing anything back, which suits one that is only read.
struct archive_closer {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct entry_closer {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

using archive_handle = std::unique_ptr<zip_t, archive_closer>;
using entry_handle = std::unique_ptr<zip_file_t, entry_closer>;

constexpr unsigned unix_system = 3; ///< The "made by" system of archives that keep Unix modes.

bool is_link(zip_t* archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // An entry whose attributes cannot be read is treated as a link, and so refused.
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return true;
    // Unix archives keep the file mode in the upper 16 bits: 0xA1FF0000 gives 0xA1FF, a symbolic
    // link.
    return system == unix_system && S_ISLNK(attributes >> 16);
}

/// The archive, read from the bytes that it holds on to.
archive_handle open_archive(const std::string& bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer, so `bytes` must outlive the returned handle.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    // An opened archive owns its source; only after a failed opening is it still ours to free.
    if (source && !archive)
        zip_source_free(source);
    zip_error_fini(&error);
    return archive_handle(archive);
}

std::optional<std::string> read_entry(zip_t* archive, zip_uint64_t index)
{
    const entry_handle entry(zip_fopen_index(archive, index, 0));
    if (!entry)
        return std::nullopt;
    std::string content;
    std::array<char, 8192> buffer{};
    // `zip_fread` gives 0 at the end and a negative number on an error, which drops what was read
    // so far.
    for (zip_int64_t read = 0; (read = zip_fread(entry.get(), buffer.data(), buffer.size())) != 0;) {
        if (read < 0)
            return std::nullopt;
        content.append(buffer.data(), static_cast<std::size_t>(read));
    }
    return content;
}

bool extract_entry(zip_t* archive, zip_uint64_t index, const std::string& target)
{
    const file_api& files = documents();
    // A name such as "a/" is a folder's entry and has no content to write.
    if (target.ends_with('/'))
        return files.check_create_directory(target.substr(0, target.size() - 1));
    // An archive may list "a/b.txt" without an entry for "a/", so the folder is made here.
    const std::string folder = file_api::get_directory(target);
    if (!folder.empty() && !files.check_create_directory(folder))
        return false;
    const std::optional<std::string> content = read_entry(archive, index);
    return content && files.write_file(target, *content);
}

} // namespace

bool extract_files(const std::string& zip_path, const std::string& folder)
{
    // Declared before the archive, so that the bytes are destroyed after the handle that reads
    // them.
    const std::optional<std::string> bytes = documents().read_text_file(zip_path);
    const archive_handle archive = bytes ? open_archive(*bytes) : nullptr;
    if (!archive)
        return false;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    std::vector<std::string> names;
    for (zip_int64_t index = 0; index < count; ++index) {
        const char* name = zip_get_name(archive.get(), static_cast<zip_uint64_t>(index), 0);
        // The null test must come first, as `is_inside_path` builds a view from the name.
        if (!name || !is_inside_path(name) || is_link(archive.get(), static_cast<zip_uint64_t>(index))) {
            warnlog("[zip_api] {} holds an entry that leaves its folder: {}", zip_path, name ? name : "");
            return false;
        }
        names.emplace_back(name);
    }
    // A failure in this pass ends it at once; entries already written stay.
    for (zip_int64_t index = 0; index < count; ++index)
        if (!extract_entry(
                archive.get(), static_cast<zip_uint64_t>(index), folder + "/" + names[static_cast<std::size_t>(index)]))
            return false;
    return true;
}

} // namespace city::zip_api
