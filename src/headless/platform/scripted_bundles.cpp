/*
 * Plays bundle downloads from a queue of plans instead of fetching anything. A scenario step adds
 * plans to the queue, download takes the front one and makes a running entry of it, and advance
 * moves the entries on by the tick it is given. The delegate hears of progress and of the end from
 * advance alone, so a download goes nowhere until advance is called.
 */
#include "headless/platform/scripted_bundles.h"

#include "engine/commands/command.h"
#include "engine/log.h"
#include "engine/ui/dialogs.h"
#include "headless/platform/headless_device.h"
#include "support/text.h"

#include <filesystem>

namespace city::headless {
namespace {

std::vector<double> numbers_of(json_view list)
{
    std::vector<double> numbers;
    for (const json_view each : list.elements())
        numbers.push_back(each.number());
    return numbers;
}

// The documents folder can have a new name on each run, so the transcript gets the last part
// alone: /tmp/x/a.zip gives a.zip.
std::string file_name_of(std::string_view path)
{
    return std::filesystem::path(path).filename().string();
}

} // namespace

void scripted_bundles::add_scenario_steps(engine& host)
{
    host.dialogs().add_opener("script_bundle_download",
        {text_key("progress", "N"), flag_key("succeeds"), text_key("reason"), number_key("after")},
        [this](const command_params& arguments) {
            // What the step leaves out keeps the default of the struct; a progress that is no
            // number also keeps 0.5.
            scripted_download next;
            if (const auto progress = to_number(arguments.text("progress")))
                next.progress = {*progress};
            next.succeeds = arguments.text("succeeds") != "false";
            if (const std::string reason = arguments.text("reason"); !reason.empty())
                next.reason = reason;
            if (const auto after = arguments.find_integer("after"))
                next.duration = std::max<millis>(*after, 0);
            script(std::move(next));
        });
}

void scripted_bundles::download(
    const std::string& local_path, const std::string& net_path, bundle_download_delegate delegate)
{
    // The configured downloads go first, as the game started with them.
    if (!std::exchange(m_has_read_configuration, true)) {
        std::deque<scripted_download> configured;
        // An empty progress list is kept as it is and reports nothing; only a member that is no
        // array gives 0.5.
        for (const json_view each : device_startup_settings().downloads)
            configured.push_back(
                {.progress = each["progress"].is_array() ? numbers_of(each["progress"]) : std::vector<double>{0.5},
                    .succeeds = each["succeeds"].flag(true),
                    .reason = each["reason"].text("connection lost"),
                    .duration = std::max<millis>(each["after_ms"].integer(1000), 0)});
        std::ranges::move(m_script, std::back_inserter(configured));
        m_script = std::move(configured);
    }
    trace("bundle download {}", net_path);
    scripted_download plan;
    if (!m_script.empty()) {
        plan = std::move(m_script.front());
        m_script.pop_front();
    }
    m_running.push_back(std::make_shared<running>(running{local_path, std::move(delegate), std::move(plan), {}, 0}));
}

void scripted_bundles::advance(millis tick)
{
    // Walks a copy, because a delegate may start a download and so grow m_running; the shared
    // pointer keeps an entry alive after it is erased below.
    for (const auto& download : std::vector(m_running)) {
        // The time runs from the first advance after the download call, not from the call itself.
        if (!download->started)
            download->started = tick;
        const auto& plan = download->plan;
        const millis gone = tick - *download->started;
        const std::size_t steps = plan.progress.size() + 1;
        // The reports split the duration evenly: with two values and 900 ms they fall due at 300
        // and 600, and the end at 900. A late tick gives all that are due at once, in order.
        while (download->reported < plan.progress.size() &&
            gone >= plan.duration * static_cast<millis>(download->reported + 1) / static_cast<millis>(steps)) {
            const double value = plan.progress[download->reported++];
            run_hook("on_progress", [&] { download->delegate.on_progress(value); });
        }
        if (gone < plan.duration)
            continue;
        std::erase(m_running, download);
        if (plan.succeeds) {
            // The file is written before on_complete runs, so that the delegate can find it.
            documents().write_file(download->local_path, "bundle");
            trace("bundle downloaded {}", file_name_of(download->local_path));
            run_hook("on_complete", [&] { call_if_set(download->delegate.on_complete); });
        } else {
            trace("bundle download failed {}", plan.reason);
            run_hook("on_error", [&] { download->delegate.on_error(plan.reason); });
        }
    }
}

void scripted_bundles::on_bundle_downloaded(vorn_external_bundle_type)
{
    trace("bundle marked downloaded client_images");
}

void scripted_bundles::on_all_bundles_downloaded()
{
    trace("bundles all downloaded");
}

void scripted_bundles::add_downloaded_bundle(std::string_view file_name, std::string_view local_path)
{
    trace("add_downloaded_bundle {} {}", file_name, file_name_of(local_path));
}

} // namespace city::headless
