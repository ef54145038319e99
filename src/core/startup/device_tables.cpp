/*
 * Finds the memory and zoom limits recorded for a device, and tells whether it is on the list for
 * the blur filter. The limits come from tables that are searched from the top with the renderer or
 * model text, so the order of entries is part of the data. A device without a match gives an empty
 * optional, which leaves the choice of defaults to the caller.
 */
#include "core/startup/device_tables.h"

#include "core/search_pattern.h"
#include "support/containers.h"

namespace city {
namespace {

/// A key is a search pattern. The first match wins, so specific keys stand before general ones.
template <class Value>
struct device_entry {
    std::string_view key;
    Value value;
};

constexpr device_entry<memory_limits> memory_by_gpu[] = {
    {"Adreno 200", {64, 64}},
    {"Adreno (TM) 200", {32, 32}},
    {"Adreno (TM) 203", {256, 256}},
    {"Adreno (TM) 220", {256, 256}},
    {"Adreno (TM) 225", {256, 256}},
    {"Adreno (TM) 330", {256, 256}},
    {"Adreno (TM) 305", {256, 256}},
    {"Adreno", {64, 64}},
    {"NVIDIA Tegra 3", {128, 128}},
    {"NVIDIA Tegra", {128, 128}},
    {"NVIDIA AP", {128, 128}},
};

// Order matters where patterns overlap. `iPhone10,3` stops at its own entry with 512 and 1024; if
// `^iPhone10,%d+` stood above it, the same phone would get 384 and 768.
constexpr device_entry<memory_limits> memory_by_model[] = {
    {"^iPad2,[1234]", {64, 64}},
    {"^iPad2,[567]", {64, 128}},
    {"^iPad2,%d+", {64, 128}},
    {"^iPad3,%d+", {128, 256}},
    {"^iPad4,%d+", {128, 256}},
    {"^iPad5,%d+", {384, 768}},
    {"iPad6,%d+", {768, 1024}},
    {"^iPad7,[56]", {384, 768}},
    {"^iPad7,%d+", {512, 1024}},
    {"^iPhone5,%d+", {256, 256}},
    {"^iPhone6,%d+", {256, 256}},
    {"^iPhone7,%d+", {256, 256}},
    {"^iPhone8,%d+", {384, 768}},
    {"^iPhone9,%d+", {384, 768}},
    {"^iPhone10,3", {512, 1024}},
    {"^iPhone10,6", {512, 1024}},
    {"^iPhone10,%d+", {384, 768}},
    {"^iPhone11,%d+", {512, 1024}},
    {"on7xelte", {512, 1024}},
    {"dreamlte", {512, 1024}},
    {"hero2lte", {512, 1024}},
    {"herolte", {512, 1024}},
    {"j7xelte", {384, 768}},
    {"grandpplte", {256, 384}},
    {"gtaxlwifi", {384, 768}},
    {"j5xnlte", {384, 768}},
    {"a5y17lte", {512, 1024}},
    {"mido", {384, 768}},
    {"on5xelte", {512, 768}},
    {"j7y17lte", {512, 1024}},
    {"j5y17lte", {384, 768}},
    {"HWPRA[-]H", {512, 1024}},
    {"dream2lte", {512, 1024}},
    {"zeroflte", {512, 1024}},
    {"santoni", {384, 768}},
    {"j7eltev", {256, 512}},
    {"j7velte", {384, 768}},
    {"j5lte", {256, 512}},
    {"hwALE[-]H", {384, 768}},
    {"HWWAS[-]H", {512, 1024}},
    {"HWLLD[-]H", {512, 1024}},
    {"j3xlte", {256, 512}},
};

// The entries fill only `minimum`. The other fields stay empty, which means that the caller keeps
// its own values for them.
constexpr device_entry<zoom_limits> zoom_by_model[] = {
    {"^iPhone7,%d+", {.minimum = 0.17}},
    {"iPhone9,1", {.minimum = 0.17}},
    {"iPhone9,3", {.minimum = 0.17}},
};

// Entries must be cut to 20 characters like the identifiers they are compared with. `Foxconn
// Internationa` is exactly 20 long, and completing the word would stop it from matching.
constexpr std::string_view blur_filter_low_devices[] = {
    "Foxconn Internationa",
    "LENOVO S6000",
    "Sony SGP321",
    "asus ME302KL",
    "samsung espresso10rf",
};

template <class Value, std::size_t Size>
std::optional<Value> look_up(const device_entry<Value> (&table)[Size], std::string_view text)
{
    for (const auto& [key, value] : table)
        if (find_pattern(key, text))
            return value;
    return std::nullopt;
}

} // namespace

std::optional<memory_limits> find_memory_limits(std::string_view gpu, std::string_view model)
{
    // The two results are never mixed: minimum and maximum come from the same entry.
    const auto by_gpu = look_up(memory_by_gpu, gpu);
    return by_gpu ? by_gpu : look_up(memory_by_model, model);
}

std::optional<zoom_limits> find_zoom_limits(std::string_view model)
{
    return look_up(zoom_by_model, model);
}

bool is_blur_filter_low_device(std::string_view identifier)
{
    return contains(blur_filter_low_devices, identifier);
}

} // namespace city
