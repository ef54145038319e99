/*
 * Answers the engine's start-up questions about memory, zoom, the blur filter and tag lists, and
 * offers helpers to load and split text. `register_init` installs the answers as hooks. The memory
 * and zoom hooks write into a config passed by reference, using the limits listed for the current
 * device.
 */
#include "core/startup/init.h"

#include "core/build_utils.h"
#include "core/startup/city_group_property_helper.h"
#include "core/startup/device_tables.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/module.h"
#include "engine/platform/device.h"
#include "engine/platform/resources.h"

namespace city {
namespace {

// The 64-bit type matters, since it carries into the products below: 8 GiB is 8589934592 bytes,
// too large for 32 bits.
constexpr std::int64_t mebibyte = 1024 * 1024;
constexpr std::int64_t gibibyte = 1024 * mebibyte;

constexpr memory_limits unlisted_device_limits{256, 768};
// An unlisted device whose memory lies in this range may use a share of it.
constexpr std::int64_t least_shared_memory = 2 * gibibyte;
constexpr std::int64_t most_shared_memory = 8 * gibibyte;
constexpr std::int64_t memory_share_divisor = 3;

/// Nothing loads it; it is there for a developer to start.
class debugger : public listener {
public:
    debugger() { conlog("debugger start"); }
};

void log_build_and_device()
{
    const device_info& device = framework().device();
    conlog("[init] build: {}", Build::version());
    conlog("[init] device.manufacturer {}", device.manufacturer);
    conlog("[init] device.model {}", device.model);
    conlog("[init] device.gpu {}", device.gpu);
}

/// False when the device's entry has no such value.
bool copy_zoom_value(std::string_view name, std::optional<double> value, double& target)
{
    // Without a value the target keeps what it had, so defaults set earlier survive.
    if (!value)
        return false;
    target = *value;
    conlog("[init] zoom {} for {}: {}", name, framework().device().model, *value);
    return true;
}

} // namespace

void init::on_init_framework()
{
    conlog("[init] on_init_framework");
}

void init::calc_resources_memory_limit(memory_limit_config& config)
{
    const device_info& device = framework().device();
    // `listed` is kept apart from `limits` because a later step must know whether the numbers came
    // from a table or are the defaults.
    const auto listed = find_memory_limits(device.gpu, device.model);
    const memory_limits limits = listed.value_or(unlisted_device_limits);
    config.minimum = limits.minimum * mebibyte;
    config.maximum = limits.maximum * mebibyte;

    // An unknown total counts as zero, which lies below the range, so the default maximum stays.
    const std::int64_t total = config.total_memory.value_or(0);
    // Both ends of the range are included. A total of 6 GiB gives a maximum of 2 GiB, and 2 GiB
    // gives about 682 MiB, less than the default of 768.
    if (!listed && total >= least_shared_memory && total <= most_shared_memory)
        config.maximum = total / memory_share_divisor;
    // A memory warning halves the minimum alone, for example from 256 to 128 MiB; the maximum
    // stays.
    if (config.memory_warning)
        config.minimum /= 2;

    conlog("[init] minimum memory limit for {}: {}", device.model, config.minimum / mebibyte);
    conlog("[init] maximum memory limit for {}: {}", device.model, config.maximum / mebibyte);
}

void init::get_zoom_data(zoom_config& config)
{
    const auto limits = find_zoom_limits(framework().device().model);
    if (!limits)
        return;
    // A ratio is considered only when the plain value beside it was present, so an entry with a
    // ratio alone changes nothing.
    if (copy_zoom_value("minimum", limits->minimum, config.minimum))
        copy_zoom_value("minimum_ratio", limits->minimum_ratio, config.minimum_ratio);
    if (copy_zoom_value("maximum", limits->maximum, config.maximum))
        copy_zoom_value("maximum_ratio", limits->maximum_ratio, config.maximum_ratio);
    copy_zoom_value("default", limits->default_, config.default_);
}

std::optional<std::string> load_file_from_bundle(std::string_view file_name)
{
    // Opening and reading can fail separately. Each case logs its own message, and both return an
    // empty optional.
    const auto stream = framework().resources_mgr().open_file_from_bundle(file_name);
    if (!stream) {
        conlog("[init] open file {} failed", file_name);
        return std::nullopt;
    }
    auto text = stream->read_text_file_from_stream();
    if (!text)
        conlog("[init] failed load content from {}", file_name);
    return text;
}

std::vector<std::string> split(std::string_view text, std::string_view separator)
{
    // Only one leading separator is dropped: `,,a` split at `,` gives an empty piece and then `a`.
    if (text.starts_with(separator))
        text.remove_prefix(separator.size());

    std::vector<std::string> pieces;
    while (!text.empty()) {
        // An empty separator would be found at position 0 each time and the loop would not end, so
        // the whole text becomes one piece. When no separator is left, `find` returns its largest
        // value and `min` brings that back to the end.
        const std::size_t end = separator.empty() ? text.size() : std::min(text.find(separator), text.size());
        pieces.emplace_back(text.substr(0, end));
        // The limit is needed after the last piece, where no separator follows and the cut would
        // pass the end.
        text.remove_prefix(std::min(end + separator.size(), text.size()));
    }
    return pieces;
}

void register_init(engine& host)
{
    startup().hooks = {
        .load = log_build_and_device,
        .on_init_framework = init::on_init_framework,
        .calc_resources_memory_limit = init::calc_resources_memory_limit,
        .get_zoom_data = init::get_zoom_data,
        .is_blur_filter_low_device = is_blur_filter_low_device,
        .get_group_property_list = city_group_property_helper::get_group_property_list,
    };
    host.modules().add<debugger>("debugger");
}

} // namespace city
