/*
 * Checks the record kept of message boxes, beeps and help requests, and the way tests answer boxes
 * that no user sees. A box takes its answer from a queue of responders or, when that is empty,
 * from its default button, and is then logged with the answer. The log, the queue and the listener
 * outlive a single test, so the fixture clears all three on both sides of each one.
 */
#include "platform/eventlog.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct EventLogTest : ::testing::Test
{
    EventLogTest() { Reset(); }
    ~EventLogTest() override { Reset(); }
    static void Reset()
    {
        ClearPlatformEvents();
        ClearMessageBoxResponders();
        // An empty listener removes the current one. This matters after a test whose listener
        // holds a reference to a local variable.
        SetPlatformEventListener({});
    }
};

TEST_F(EventLogTest, AnUnansweredBoxTakesItsDefaultButton)
{
    struct Case
    {
        UINT type;
        int expected;
    };
    const Case cases[] = {
        {MB_OK | MB_ICONINFORMATION, IDOK},
        {MB_OKCANCEL, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, IDYES},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
        {MB_RETRYCANCEL | MB_DEFBUTTON3, IDRETRY},  // no third button: the first
    };
    for (const Case& c : cases)
        EXPECT_EQ(MessageBoxA(nullptr, "text", "caption", c.type), c.expected) << c.type;
    // Boxes that fell back to their default are logged too, one event for each call.
    EXPECT_EQ(GetPlatformEvents().size(), std::size(cases));
}

TEST_F(EventLogTest, RespondersAnswerInTurnAndSeeTheBox)
{
    CStringA seen;
    QueueMessageBoxResponder([&seen](const PlatformEvent& box) {
        seen = box.caption + ": " + box.text;
        return IDNO;
    });
    QueueMessageBoxAnswer(IDCANCEL);
    // Answers are used up in the order they were queued: the function first, then IDCANCEL. The
    // third box finds the queue empty and gets IDOK, the default of its type.
    EXPECT_EQ(MessageBoxA(nullptr, "Replace?", "Varnolix Pro", MB_YESNO), IDNO);
    EXPECT_EQ(seen, "Varnolix Pro: Replace?");
    EXPECT_EQ(MessageBoxA(nullptr, "Go on?", "Varnolix Pro", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(MessageBoxA(nullptr, "Done.", "Varnolix Pro", MB_OKCANCEL), IDOK);

    const std::vector<PlatformEvent> events = GetPlatformEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].answer, IDNO);
    EXPECT_EQ(events[1].answer, IDCANCEL);
}

TEST_F(EventLogTest, EveryKindIsLoggedInOrderAndPrintsAsOneEntry)
{
    std::vector<CStringA> printed;
    SetPlatformEventListener([&printed](const PlatformEvent& event) { printed.push_back(FormatPlatformEvent(event)); });
    // A null caption is shown and logged as "Error", as Windows does.
    MessageBoxA(nullptr, "VarnolixPro.chm not found!", nullptr, MB_ICONHAND);
    MessageBeep(0);
    MessageBeep(MB_ICONEXCLAMATION);
    MessageBoxA(nullptr, "Import completed.", "Varnolix Pro", MB_OK | MB_ICONINFORMATION);
    // Logged directly, so no viewer is needed. The last field is the answer, and 1 prints as
    // "viewer started".
    LogPlatformEvent({PlatformEventKind::HelpRequest, nullptr, "/opt/help/VarnolixPro.chm", "", "", 2, 1});

    EXPECT_EQ(printed, (std::vector<CStringA>{
                           "message box \"Error\" [error]: VarnolixPro.chm not found! -> OK",
                           "beep",
                           "beep 0x30",
                           "message box \"Varnolix Pro\" [information]: Import completed. -> OK",
                           "help \"/opt/help/VarnolixPro.chm\" -> viewer started",
                       }));
    const std::vector<PlatformEvent> events = GetPlatformEvents();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].caption, "Error");
    EXPECT_EQ(events[1].kind, PlatformEventKind::Beep);
    EXPECT_EQ(events[4].kind, PlatformEventKind::HelpRequest);
    ClearPlatformEvents();
    EXPECT_TRUE(GetPlatformEvents().empty());
}

}  // namespace
