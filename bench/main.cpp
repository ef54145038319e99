// The benchmarks' main: it runs them as the library's own does, and fails the run when a case could not be measured,
// so that a case that errors is not taken for a figure.

#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

/// Shows every run as the chosen display does, and keeps the cases that reported an error.
class failed_cases final : public benchmark::BenchmarkReporter {
public:
    explicit failed_cases(benchmark::BenchmarkReporter& display) : m_display(display) {}

    bool ReportContext(const Context& context) override { return m_display.ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.error_occurred)
                m_failed.push_back(run.benchmark_name() + ": " + run.error_message);
        m_display.ReportRuns(runs);
    }
    void Finalize() override { m_display.Finalize(); }

    const std::vector<std::string>& failed() const { return m_failed; }

private:
    benchmark::BenchmarkReporter& m_display;
    std::vector<std::string> m_failed;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const std::unique_ptr<benchmark::BenchmarkReporter> display(benchmark::CreateDefaultDisplayReporter());
    failed_cases reporter(*display);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.failed().empty())
        return 0;
    std::cerr << reporter.failed().size() << " case(s) could not be measured:\n";
    for (const std::string& failure : reporter.failed())
        std::cerr << "  " << failure << '\n';
    return 1;
}
