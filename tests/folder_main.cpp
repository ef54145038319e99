// The tests of every folder in one program, which runs those of one folder: `--folder NAME` keeps the tests whose
// source lies in tests/NAME/. Sharding and the other options of the test library apply to those as they would to a
// program of that folder alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

/// The folder of tests/ that holds the file, whether the compiler named it from the checkout's root or in full.
std::string_view folder_of(std::string_view file)
{
    if (const std::size_t tests = file.rfind("/tests/"); tests != std::string_view::npos)
        file.remove_prefix(tests + 1);
    if (!file.starts_with("tests/"))
        return {};
    file.remove_prefix(std::strlen("tests/"));
    const std::size_t slash = file.find('/');
    return slash == std::string_view::npos ? std::string_view() : file.substr(0, slash);
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 3 || std::string_view(argv[1]) != "--folder") {
        std::fprintf(stderr, "usage: %s --folder NAME [OPTION...]: the tests of tests/NAME/\n", argv[0]);
        return 2;
    }
    const std::string_view folder = argv[2];

    // Those of the other folders are left out by their full names, which the filter matches exactly, after the
    // patterns given, if any.
    std::string others;
    bool holds_any = false;
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    for (int suite = 0; suite < unit.total_test_suite_count(); ++suite) {
        const testing::TestSuite& tests = *unit.GetTestSuite(suite);
        for (int index = 0; index < tests.total_test_count(); ++index) {
            const testing::TestInfo& test = *tests.GetTestInfo(index);
            const std::string_view home = folder_of(test.file());
            // A test that no folder holds would be run by none.
            if (home.empty() || home == "harness") {
                std::fprintf(stderr, "%s.%s, in %s, lies in no folder of tests/\n", test.test_suite_name(),
                    test.name(), test.file());
                return 1;
            }
            holds_any |= home == folder;
            if (home != folder)
                others.append(others.empty() ? "" : ":").append(test.test_suite_name()).append(".").append(
                    test.name());
        }
    }
    if (!holds_any) {
        std::fprintf(stderr, "tests/%.*s/ holds none of these tests\n", int(folder.size()), folder.data());
        return 1;
    }
    std::string filter = GTEST_FLAG_GET(filter);
    if (!others.empty())
        filter.append(filter.find('-') == std::string::npos ? "-" : ":").append(others);
    GTEST_FLAG_SET(filter, filter);
    return RUN_ALL_TESTS();
}
