#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/PlatformError.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Form.h"
#include "platform/ui/HeadlessServices.h"
#include "platform/ui/Timer.h"

namespace {

using namespace platform;
using namespace platform::ui;

TEST(ScriptedMessageBoxesTest, DefaultButtonAnswersWhenNothingIsQueued) {
    struct Case {
        long style;
        MsgResult expected;
    };
    // The style is a sum: the low part picks the buttons, and 256 or 512 moves the default to the
    // second or third. So 4 + 256 gives No, while 1 + 512 asks for a third button where there are
    // two and falls back to OK.
    const Case cases[] = {
        {0, MsgResult::OK},                         // OK
        {4, MsgResult::Yes},                        // Yes/No
        {4 + 256, MsgResult::No},                   // Yes/No, default No
        {3 + 512, MsgResult::Cancel},               // Yes/No/Cancel, third button
        {1 + 512, MsgResult::OK},                   // a default past the buttons: the first
        {5 + 256 + 48 + 16384, MsgResult::Cancel},  // Retry/Cancel with icon and Help
    };
    for (const auto& c : cases) {
        // A fresh object for each case keeps the queue empty, so the default has to answer.
        ScriptedMessageBoxes boxes;
        EXPECT_EQ(boxes.Show(MessageBoxRequest::FromStyle("t", c.style, "T")), c.expected)
            << c.style;
    }
}

TEST(ScriptedMessageBoxesTest, QueuedAnswersAreUsedInOrderAndEveryBoxIsRecorded) {
    ScriptedMessageBoxes boxes;
    boxes.Queue(MsgResult::Yes);
    boxes.Queue(MsgResult::Cancel);
    auto question = MessageBoxRequest::FromStyle("Process 3 orders?", 4 + 32 + 256, "Ship Orders",
                                                 "QZ.chm", 6101);
    EXPECT_EQ(boxes.Show(question), MsgResult::Yes);
    // The unsuitable answer is used up by the failed call, which is why the next Show finds an
    // empty queue. The failed box isn't recorded either, leaving two entries from three calls.
    EXPECT_THROW(boxes.Show(question), PlatformError);  // Cancel is no button of a Yes/No box
    EXPECT_EQ(boxes.Show(question), MsgResult::No);     // queue empty: the default
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    const auto& first = boxes.Boxes()[0].request;
    EXPECT_EQ(first.text, "Process 3 orders?");
    EXPECT_EQ(first.title, "Ship Orders");
    EXPECT_EQ(first.icon, MsgIcon::Question);
    EXPECT_EQ(first.buttons, MsgButtons::YesNo);
    // Button numbers count from 1, so 2 is No here.
    EXPECT_EQ(first.defaultButton, 2);
    EXPECT_EQ(first.helpFile, "QZ.chm");
    EXPECT_EQ(first.helpContext, 6101);
    EXPECT_EQ(boxes.Boxes()[1].answer, MsgResult::No);
}

TEST(MessageLoopTest, PostedWorkRunsWhenTheCodeYields) {
    MessageLoop loop;
    std::vector<std::string> ran;
    loop.Post([&] { ran.push_back("now"); });
    // Counts DoEvents calls: this runs during the third one, although it was posted before
    // "posting".
    loop.PostAfterYields(3, [&] { ran.push_back("third"); });
    loop.Post([&] {
        ran.push_back("posting");
        // Work posted while DoEvents is running waits for the next call, so an action that reposts
        // itself can't keep one call busy forever.
        loop.Post([&] { ran.push_back("posted inside"); });
    });
    loop.DoEvents();
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "posting"}));
    loop.DoEvents();
    EXPECT_EQ(ran.back(), "posted inside");
    loop.DoEvents();
    EXPECT_EQ(ran.back(), "third");
    EXPECT_EQ(loop.Pending(), 0);
}

TEST(MessageLoopTest, CancelInTheMiddleOfALongRun) {
    MessageLoop loop;
    bool cancel = false;
    loop.PostAfterYields(4, [&] { cancel = true; });
    int done = 0;
    for (int record = 1; record <= 10 && !cancel; ++record) {
        // Counted before yielding. The fourth DoEvents sets cancel, record 4 is already done, and
        // the loop condition stops record 5.
        ++done;
        loop.DoEvents();
    }
    EXPECT_EQ(done, 4);
}

TEST(MessageLoopTest, AFailingActionIsRecordedAndTheOthersRun) {
    MessageLoop loop;
    int ran = 0;
    // The exception is caught inside DoEvents and kept in Failures, so the second action still
    // runs in the same call.
    loop.Post([] { throw PlatformError(5, "test", "boom"); });
    loop.Post([&] { ++ran; });
    loop.DoEvents();
    EXPECT_EQ(ran, 1);
    ASSERT_EQ(loop.Failures().size(), 1u);
    EXPECT_EQ(loop.Failures()[0].Description(), "boom");
}

TEST(VirtualClockTest, TimersFireOncePerIntervalInTimeOrder) {
    HeadlessServices desktop;
    Form about("frmAbout");
    about.SetServices(desktop.Services());
    auto& fast = about.Add<Timer>("tmrFast");
    auto& slow = about.Add<Timer>("tmrSlow");
    std::vector<std::string> ticks;
    // NowMs inside a handler gives the moment the timer was due, not the end of the advance; that
    // is how one Advance(300) can report 100, 200 and 300.
    fast.OnTimer = [&] { ticks.push_back("fast@" + std::to_string(desktop.clock.NowMs())); };
    slow.OnTimer = [&] { ticks.push_back("slow@" + std::to_string(desktop.clock.NowMs())); };
    // Setting an interval is enough to start the timer; no Start call is needed.
    fast.SetInterval(100);
    slow.SetInterval(250);
    desktop.clock.Advance(300);
    EXPECT_EQ(ticks, (std::vector<std::string>{"fast@100", "fast@200", "slow@250", "fast@300"}));

    ticks.clear();
    fast.Stop();
    // The clock goes from 300 to 550. The slow timer keeps its rhythm and fires at 500, and the
    // stopped one stays silent.
    desktop.clock.Advance(250);
    EXPECT_EQ(ticks, std::vector<std::string>{"slow@500"});
    fast.Start();  // restarts one interval from now
    // Restarted at 550, the fast timer is due at 650, so 649 must still show a single tick.
    desktop.clock.Advance(99);
    EXPECT_EQ(ticks.size(), 1u);
    desktop.clock.Advance(1);
    EXPECT_EQ(ticks.back(), "fast@650");
}

TEST(VirtualClockTest, ATimerWithoutIntervalNeverFires) {
    HeadlessServices desktop;
    Form form("frm");
    form.SetServices(desktop.Services());
    auto& timer = form.Add<Timer>("tmr");
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    desktop.clock.Advance(10000);
    EXPECT_EQ(ticks, 0);
    form.Remove("tmr");  // unregisters
    // Runs the clock again after the removal, when it no longer has this timer to call.
    desktop.clock.Advance(10000);
}

TEST(CommonDialogTest, OpenSaveAndCancel) {
    HeadlessServices desktop;
    Form form("frm");
    form.SetServices(desktop.Services());
    auto& dialog = form.Add<CommonDialog>("dlgFile");
    dialog.Settings().filter = "Workbooks (*.xlsx)|*.xlsx";
    desktop.fileDialogs.QueuePath("/tmp/orders.xlsx");
    EXPECT_TRUE(dialog.ShowOpen());
    EXPECT_EQ(dialog.FileName(), "/tmp/orders.xlsx");
    EXPECT_FALSE(dialog.ShowSave());  // nothing queued: cancelled
    // Cancelling returns false and leaves the earlier file name in place.
    EXPECT_EQ(dialog.FileName(), "/tmp/orders.xlsx");
    // From here a cancelled dialog throws instead of returning false. The try block is used
    // because the error number is checked as well as the type.
    dialog.SetCancelError(true);
    try {
        dialog.ShowOpen();
        FAIL();
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.Number(), CommonDialog::kCancelError);
    }
    // Cancelled dialogs are recorded too, including the one that threw, so index 1 is the save
    // request.
    ASSERT_EQ(desktop.fileDialogs.Requests().size(), 3u);
    EXPECT_TRUE(desktop.fileDialogs.Requests()[1].save);
    EXPECT_EQ(desktop.fileDialogs.Requests()[0].filter, "Workbooks (*.xlsx)|*.xlsx");
}

}  // namespace
