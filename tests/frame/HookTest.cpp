// Hooks: named, listed while empty, forgotten when gone, harmless when called empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "frame/Hook.h"

namespace {
// Looks the name up in missingHooks(); the tests read a true result as the hook still being empty.
bool listed(const std::string& name) {
    const auto missing = missingHooks();
    return std::find(missing.begin(), missing.end(), name) != missing.end();
}

// Building the struct lists both names as missing; the tests install, empty and destroy these
// hooks to watch the list change.
struct TTestHooks {
    THook<int(int)> twice{"test.twice"};
    THook<void(std::string&)> append{"test.append"};
};
}  // namespace

TEST(Hook, AnEmptyHookIsListedUntilInstalled) {
    TTestHooks hooks;
    EXPECT_TRUE(listed("test.twice"));
    EXPECT_TRUE(listed("test.append"));
    hooks.twice = [](int v) { return 2 * v; };
    EXPECT_FALSE(listed("test.twice"));
    EXPECT_TRUE(listed("test.append"));
    EXPECT_EQ(hooks.twice(21), 42);
    // Assigning nullptr empties the hook, so it is listed again.
    hooks.twice = nullptr;
    EXPECT_TRUE(listed("test.twice"));
}

TEST(Hook, AHookThatGoesAwayIsNoLongerListed) {
    {
        auto hooks = std::make_unique<TTestHooks>();
        EXPECT_TRUE(listed("test.twice"));
    }
    EXPECT_FALSE(listed("test.twice"));
}

TEST(Hook, AnEmptyHookDoesNothingAndGivesTheDefault) {
    TTestHooks hooks;
    EXPECT_FALSE(hooks.twice);
    // An empty hook returns a value-initialised int, 0, and an empty void hook leaves its argument
    // alone.
    EXPECT_EQ(hooks.twice(5), 0);
    std::string text = "a";
    hooks.append(text);
    EXPECT_EQ(text, "a");
}

TEST(Hook, AssigningAHookStructCopiesTheCallsAndKeepsTheNames) {
    TTestHooks installed;
    installed.append = [](std::string& s) { s += "b"; };
    TTestHooks other;
    other = installed;
    std::string text = "a";
    other.append(text);
    EXPECT_EQ(text, "ab");
    EXPECT_STREQ(other.append.name(), "test.append");
    // Emptying by assigning a new struct, as fixtures do.
    other = TTestHooks();
    EXPECT_FALSE(other.append);
}
