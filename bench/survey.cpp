// Finds what the benchmarks should measure: plays every scenario (or those named) in the generated city, each in a
// process of its own, and prints a line for each step that opened a window and for each command that went out, with
// its cost in microseconds: "window NAME COST FILE:LINE<tab>STEP", "command NAME COST FILE:LINE<tab>STEP<tab>SENT".
// A process's first use of a layout or a page of memory costs more, so take the lowest of a window's costs.
// Built on demand: `cmake --build --preset release --target city_survey && build/release/city_survey [JOBS] [FILE...]`.
#include "generated_city.h"

#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/module.h"
#include "engine/ui/dialog.h"
#include "headless/scenario/player.h"
#include "support/files.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <sys/wait.h>
#include <unistd.h>

namespace city::bench {
namespace {

using clock_type = std::chrono::steady_clock;

double micros_since(clock_type::time_point start)
{
    return std::chrono::duration<double, std::micro>(clock_type::now() - start).count();
}

/// Notes each window's opening step and each command's local processing, as "window|command NAME MICROS WHERE".
class recorder : public command_watcher {
public:
    explicit recorder(std::ostream& out) : m_out(out) {}

    void on_step(const headless::script_line& line)
    {
        end_step();
        m_step = line.file + ":" + std::to_string(line.number) + "\t" + line.source.substr(0, line.source.find('\n'));
        m_step_start = clock_type::now();
    }

    void end_step()
    {
        const double micros = micros_since(m_step_start);
        for (const std::string& name : m_opened)
            m_out << "window " << name << ' ' << micros << ' ' << m_step << '\n';
        m_opened.clear();
    }

    void on_line(const log_line& line)
    {
        const std::string_view text = line.text;
        if (line.kind != log_kind::trace)
            return;
        if (text.starts_with("opened ")) {
            const std::string name(text.substr(7));
            if (framework().modules().has(dialog::kind, name))
                m_opened.push_back(name);
        } else if (m_command_start && (text.starts_with("sent ") || text.starts_with("refused "))) {
            const double micros = micros_since(*m_command_start);
            m_command_start.reset();
            if (text.starts_with("sent "))
                m_out << "command " << text.substr(5, text.find(' ', 5) - 5) << ' ' << micros << ' ' << m_step << '\t'
                      << text << '\n';
        }
    }

    bool on_local_processing(std::string_view) override
    {
        m_command_start = clock_type::now();
        return true;
    }
    void on_local_refusal(std::string_view, std::string_view) override { m_command_start.reset(); }
    void on_local_acceptance(std::string_view) override {}

private:
    std::ostream& m_out;
    std::string m_step;
    clock_type::time_point m_step_start;
    std::vector<std::string> m_opened;
    std::optional<clock_type::time_point> m_command_start;
};

void survey_scenario(generated_city& city, recorder& notes, const std::string& path)
{
    framework().cmd_processor().set_watcher(&notes);
    headless::scenario_player player(city.driver());
    player.forgive_from_now_on();
    player.on_step = [&](const headless::script_line& line) { notes.on_step(line); };
    try {
        player.play_file(path);
    } catch (const std::exception& failure) {
        // A fault ends the scenario; what it has reached so far still counts.
        std::cerr << path << ": " << failure.what() << '\n';
    }
    notes.end_step();
    framework().cmd_processor().set_watcher(nullptr);
}

std::pair<pid_t, int> wait_for_one()
{
    int status = 0;
    const pid_t child = wait(&status);
    return {child, status};
}

std::map<pid_t, std::string> surveyed;

void report_end(std::pair<pid_t, int> child)
{
    const auto [id, status] = child;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::cerr << surveyed[id] << " ended early: " << status << '\n';
}

int survey(int jobs, const std::vector<std::string>& chosen)
{
    recorder* listening = nullptr;
    generated_city city({.on_line = [&](const log_line& line) {
        if (listening)
            listening->on_line(line);
    }});
    std::vector<std::string> scenarios = chosen;
    if (scenarios.empty())
        for (const auto& [name, path] : list_files("scenarios", ".scenario"))
            scenarios.push_back(path);
    std::vector<std::string> outputs;
    int running = 0;
    for (std::size_t index = 0; index < scenarios.size(); ++index) {
        outputs.push_back(fmt::format("build/survey.{}.txt", index));
        if (running == jobs) {
            report_end(wait_for_one());
            --running;
        }
        const pid_t child = fork();
        if (child > 0)
            surveyed[child] = scenarios[index];
        if (child == 0) {
            std::ofstream out(outputs.back());
            recorder notes(out);
            listening = &notes;
            survey_scenario(city, notes, scenarios[index]);
            out.flush();
            _exit(0);
        }
        ++running;
    }
    while (running-- > 0)
        report_end(wait_for_one());
    for (const std::string& output : outputs) {
        std::cout << read_whole_file(output).value_or("");
        std::remove(output.c_str());
    }
    return 0;
}

} // namespace
} // namespace city::bench

int main(int argc, char** argv)
{
    const std::vector<std::string> scenarios(argv + std::min(argc, 2), argv + argc);
    return city::bench::survey(argc > 1 ? std::atoi(argv[1]) : 3, scenarios);
}
