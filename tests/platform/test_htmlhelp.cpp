/*
 * Checks that a help request starts the viewer named by an environment variable, hands it the file
 * as one absolute path and logs the outcome. The viewer is a small shell script that writes its
 * arguments to a file beside itself, which the tests then wait for. Every request leaves one
 * event, whether or not a viewer started.
 */
#include "platform/help.h"

#include "platform/eventlog.h"

#include "support/environment.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

using TestSupport::ScopedEnv;

namespace {

struct HtmlHelpTest : ::testing::Test
{
    // The paths below are built from this folder and from each other, so the order of these
    // members matters.
    TestSupport::TempDir folder;
    // A viewer that writes the number of its arguments and each argument into viewer.out.
    std::string viewer = folder.FilePath("viewer");
    std::string output = viewer + ".out";
    // A folder name that a shell would take apart.
    std::string helpFolder = folder.FilePath("it's \"odd\"; $(touch hacked) `x` & *");
    std::string helpFile = helpFolder + "/VarnolixPro.chm";

    HtmlHelpTest()
    {
        // The script prints the argument count, then each argument on its own line, into its own
        // path with ".out" added, which is the path in output.
        std::ofstream(viewer) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.out\"\n";
        ::chmod(viewer.c_str(), 0755);
        ::mkdir(helpFolder.c_str(), 0755);
        std::ofstream(helpFile) << "help";
        ClearPlatformEvents();
    }
    ~HtmlHelpTest() override { ClearPlatformEvents(); }

    // The viewer runs on its own, so its output may appear after HtmlHelpA has returned. This
    // polls for up to 500 x 10 ms, about five seconds, and returns an empty text if no finished
    // line turns up.
    std::string ViewerOutput() const
    {
        for (int i = 0; i < 500; ++i) {
            std::ifstream in(output);
            std::stringstream text;
            text << in.rdbuf();
            if (text.str().find('\n') != std::string::npos && text.str().back() == '\n')
                return text.str();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return "";
    }
};

TEST_F(HtmlHelpTest, TheViewerGetsTheFileAsItsOneArgumentUntouchedByAnyShell)
{
    ScopedEnv useViewer("VARNOLIX_HELP_VIEWER", viewer.c_str());
    EXPECT_NE(HtmlHelpA(nullptr, helpFile.c_str(), HH_DISPLAY_INDEX, 0), nullptr);
    // A count of 1 shows that the spaces and quotes in the folder name did not split the path.
    EXPECT_EQ(ViewerOutput(), "1\n" + helpFile + "\n");
    EXPECT_NE(::access(folder.FilePath("hacked").c_str(), F_OK), 0);

    const std::vector<PlatformEvent> events = GetPlatformEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, PlatformEventKind::HelpRequest);
    EXPECT_EQ(events[0].text, helpFile);
    EXPECT_EQ(events[0].style, HH_DISPLAY_INDEX);
    EXPECT_EQ(events[0].answer, 1);
}

TEST_F(HtmlHelpTest, ARelativeFileReachesTheViewerAsAnAbsolutePath)
{
    ScopedEnv useViewer("VARNOLIX_HELP_VIEWER", viewer.c_str());
    // A name that a program would read as an option if it arrived as typed; an absolute path
    // starts with a slash instead.
    std::ofstream(folder.FilePath("-rf")) << "help";
    char* previous = ::getcwd(nullptr, 0);
    ASSERT_EQ(::chdir(folder.Path().c_str()), 0);
    EXPECT_NE(HtmlHelpA(nullptr, "-rf", HH_DISPLAY_INDEX, 0), nullptr);
    // The working directory belongs to the whole process, so it is restored before anything else
    // can depend on it.
    EXPECT_EQ(::chdir(previous), 0);
    std::free(previous);
    EXPECT_EQ(ViewerOutput(), "1\n" + folder.FilePath("-rf") + "\n");
}

TEST_F(HtmlHelpTest, NoViewerNoFileOrAViewerThatCannotStartMeansNoWindow)
{
    struct Case
    {
        const char* what;
        const char* viewerProgram;
        std::string file;
    };
    const Case cases[] = {
        {"no viewer set up", nullptr, helpFile},
        {"an empty viewer", "", helpFile},
        {"a viewer that does not exist", "/nonexistent/viewer", helpFile},
        {"a missing help file", viewer.c_str(), folder.FilePath("missing.chm")},
        {"a folder for a help file", viewer.c_str(), helpFolder},
    };
    for (const Case& c : cases) {
        ClearPlatformEvents();
        ScopedEnv useViewer("VARNOLIX_HELP_VIEWER", c.viewerProgram);
        EXPECT_EQ(HtmlHelpA(nullptr, c.file.c_str(), HH_DISPLAY_INDEX, 0), nullptr) << c.what;
        const std::vector<PlatformEvent> events = GetPlatformEvents();
        ASSERT_EQ(events.size(), 1u) << c.what;
        EXPECT_EQ(events[0].answer, 0) << c.what;
        EXPECT_EQ(FormatPlatformEvent(events[0]), "help \"" + c.file + "\" -> no viewer") << c.what;
    }
    // The last two cases name the working script, which would leave this file if it were run.
    EXPECT_NE(::access(output.c_str(), F_OK), 0);
}

}  // namespace
