#include "support/error.h"
#include "support/type_map.h"

#include <gtest/gtest.h>

namespace city {
namespace {

struct service {
    int number = 0;
};

/// Notes, as it ends, the service that it then finds.
struct watcher {
    watcher(type_map& values, std::vector<int>& seen) : values(values), seen(seen) {}
    ~watcher()
    {
        const service* found = values.find<service>();
        seen.push_back(found ? found->number : -1);
    }

    type_map& values;
    std::vector<int>& seen;
};

TEST(type_map, a_value_over_a_live_one_of_its_type_is_refused_and_an_earlier_one_shows_again_as_the_later_ends)
{
    std::vector<int> seen;
    {
        type_map values;
        EXPECT_EQ(values.find<service>(), nullptr);
        values.emplace<service>(service{1});
        values.emplace<watcher>(values, seen);
        values.emplace<int>(7);
        service outside{2};
        EXPECT_THROW(values.refer(&outside), error);
        EXPECT_THROW(values.emplace<service>(service{4}), error);
        EXPECT_EQ(values.find<service>()->number, 1);
        values.refer<service>(nullptr);
        EXPECT_EQ(values.find<service>(), nullptr);
        values.refer(&outside);
        EXPECT_EQ(values.find<service>(), &outside);
        EXPECT_EQ(*values.find<int>(), 7);
        values.refer<service>(nullptr);
        values.emplace<service>(service{3});
        EXPECT_EQ(values.find<service>()->number, 3);
    }
    // Ending in reverse order of arrival, the watcher no longer finds the later services but the first, which ends
    // after it.
    EXPECT_EQ(seen, (std::vector<int>{1}));
}

} // namespace
} // namespace city
