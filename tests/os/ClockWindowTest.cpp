/*
 * Tests the fixed clock's arithmetic, the plausibility of the system clock, and the window
 * system's conversion between pixels and twips.
 */
#include <gtest/gtest.h>

#include "platform/os/FixedClock.h"
#include "platform/os/SystemClock.h"
#include "platform/os/WindowSystem.h"

namespace platform::os {
namespace {

TEST(FixedClockTest, MovesAcrossMidnightAndBack) {
    FixedClock clock(20261231, 235959);
    EXPECT_EQ(clock.Today(), 20261231);
    EXPECT_EQ(clock.Now(), 235959);
    std::int64_t tick = clock.TickMilliseconds();
    clock.Advance(2);
    EXPECT_EQ(clock.Today(), 20270101);
    // Times are hhmmss numbers, so two seconds after 23:59:59 is 00:00:01, which reads as 1.
    EXPECT_EQ(clock.Now(), 1);
    EXPECT_EQ(clock.TickMilliseconds() - tick, 2000);
    clock.Advance(-86400);
    EXPECT_EQ(clock.Today(), 20261231);
    EXPECT_EQ(clock.Now(), 1);
}

TEST(SystemClockTest, GivesValidDateAndTime) {
    SystemClock clock;
    // The real time differs on every run, so validity is all that can be checked.
    EXPECT_TRUE(IsValidDate(clock.Today()));
    EXPECT_TRUE(IsValidTime(clock.Now()));
}

TEST(WindowSystemTest, ConvertsPixelsAndGivesPlacementText) {
    WindowSystem screen;
    EXPECT_EQ(screen.TwipsPerPixelX(), 15.0f);
    EXPECT_EQ(screen.VirtualScreenWidth(), 28800);
    EXPECT_EQ(screen.VirtualScreenHeight(), 16200);
    // The input gives edges, the text gives position and size: the width is (110 - 10) * 15 = 1500
    // and the height (220 - 20) * 15 = 3000.
    EXPECT_EQ(screen.PlacementText({10, 20, 110, 220}), "150 300 1500 3000");
    EXPECT_EQ(screen.TwipsToPixelsX(1500), 100);
    WindowSystem wide(3840, 1080, 12, 12);
    // 3840 pixels at 12 twips each.
    EXPECT_EQ(wide.VirtualScreenWidth(), 46080);
    std::string debug;
    screen.SetDebugSink([&](std::string_view text) { debug += text; });
    screen.DebugOutput("*** Restore Form State Start ***");
    EXPECT_EQ(debug, "*** Restore Form State Start ***");
}

}  // namespace
}  // namespace platform::os
