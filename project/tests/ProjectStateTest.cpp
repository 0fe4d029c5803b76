// The current-project globals: their first values, the no-project test, and the lock.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <Window.h>

#include "MessageCodes.h"
#include "ProjectState.h"
#include "ProjectWindow.h"


// Each test runs in a fresh process, so this sees the globals as the
// program finds them before the application object exists.
TEST(ProjectState, StartsWithNoNameNoPathNoAuthorAndWindowsShown)
{
	EXPECT_STREQ(ProjectName.Get().String(), "");
	EXPECT_STREQ(ProjectPath.Get().String(), "");
	EXPECT_STREQ(ProjectAuthor.Get().String(), "");
	EXPECT_EQ(TipNumber, 0);
	EXPECT_EQ(PanelType, 0);
	EXPECT_EQ(ShowWinProj, 1);
	EXPECT_EQ(ShowWinProp, 1);
	EXPECT_EQ(ShowWinTool, 1);
	EXPECT_EQ(ptrFileWindow.Get(), nullptr);
	EXPECT_EQ(ptrInputBoxWindow.Get(), nullptr);
	EXPECT_TRUE(HasNoProject());
	EXPECT_STREQ(kProjectName, "ProjectName");
	EXPECT_STREQ(kProjectFile, "ProjectFile");
}


TEST(ProjectState, DefaultFramesFollowLeftTopWidthHeight)
{
	// The numbers are compared with BRect's edges. A BRect is as wide as right minus left, so
	// windowRect is 695 wide and 24 high.
	struct {
		const BRect& frame;
		float left, top, right, bottom;
	} cases[] = {
		{windowRect, 5, 30, 700, 54},
		{projectwindowRect, 0, 0, 225, 155},
		{toolboxwindowRect, 0, 0, 50, 300},
		{propertieswindowRect, 0, 0, 225, 150},
	};
	for (const auto& c : cases) {
		EXPECT_EQ(c.frame.left, c.left);
		EXPECT_EQ(c.frame.top, c.top);
		EXPECT_EQ(c.frame.right, c.right);
		EXPECT_EQ(c.frame.bottom, c.bottom);
	}
}


TEST(ProjectState, OnlyEmptyAndExactUntitledMeanNoProject)
{
	// The comparison is exact: other case, a space at either end or a leading path each make it a
	// real project name.
	struct {
		const char* name;
		bool none;
	} cases[] = {
		{"", true},
		{"Untitled", true},
		{"untitled", false},
		{"UNTITLED", false},
		{"Untitled ", false},
		{" Untitled", false},
		{"Demo", false},
		{"/abs/path/Untitled", false},
	};
	for (const auto& c : cases) {
		EXPECT_EQ(IsNoProject(c.name), c.none) << '"' << c.name << '"';
		// HasNoProject() takes no argument and judges the global, so the same name is stored there
		// first.
		ProjectName = c.name;
		EXPECT_EQ(HasNoProject(), c.none) << '"' << c.name << '"';
	}
}


TEST(ProjectState, TitleNamesTheProjectInBrackets)
{
	EXPECT_STREQ(
		ProjectTitle("Untitled").String(), "VILO Application Workbench v0.41 - [ Untitled ]");
	// A percent sign in a name must come out unchanged, which would fail if the name were used as
	// a printf format.
	EXPECT_STREQ(
		ProjectTitle("my %s app").String(), "VILO Application Workbench v0.41 - [ my %s app ]");
}


TEST(ProjectState, FillIfEmptyKeepsAValueAlreadyThere)
{
	// Answers true when it stored the value. This first call counts on the author still being
	// empty when the process starts.
	EXPECT_TRUE(ProjectAuthor.SetIfEmpty("DeveloperName"));
	EXPECT_FALSE(ProjectAuthor.SetIfEmpty("Other"));
	EXPECT_TRUE(ProjectAuthor == "DeveloperName");

	ProjectAuthor = "Jane";
	EXPECT_FALSE(ProjectAuthor.SetIfEmpty("DeveloperName"));
	EXPECT_STREQ(ProjectAuthor.Get().String(), "Jane");
}


// Writers switch whole projects while readers check that every copy they
// take is one whole project, never a mix or a torn string.
TEST(ProjectState, ReadersNeverSeeAHalfWrittenProject)
{
	// Name, path and author of one index belong together. The lengths differ widely, so a torn
	// copy would equal neither string.
	const std::string names[2] = {std::string(3000, 'a'), std::string(10, 'b')};
	const std::string paths[2] = {"/app/one", std::string(5000, 'p')};
	std::atomic<bool> stop(false);
	std::atomic<int> bad(0);

	std::vector<std::thread> threads;
	for (int w = 0; w < 2; w++) {
		// w is copied because the loop changes it while the thread runs; the rest is shared by
		// reference and outlives the threads, which are joined below.
		threads.emplace_back([&, w] {
			for (int i = 0; i < 2000; i++) {
				int k = (i + w) % 2;
				// Two passes in three change the name alone, so name and path may rightly differ.
				// Author and path change together here, and readers check that pair.
				if (i % 3 == 0) {
					SetCurrentProject(names[k].c_str(), paths[k].c_str(), names[k].c_str());
				} else {
					ProjectName = names[k].c_str();
					ShowWinProj = k;
				}
				// The addresses 1 and 2 are never dereferenced; readers may also see null, before
				// the first write.
				ptrFileWindow = reinterpret_cast<BWindow*>(uintptr_t(k + 1));
			}
		});
	}
	for (int r = 0; r < 3; r++) {
		threads.emplace_back([&] {
			while (!stop.load()) {
				std::string name = ProjectName.Get().String();
				if (!name.empty() && name != names[0] && name != names[1])
					bad++;
				CurrentProjectInfo project = CurrentProject();
				std::string path = project.path.String();
				if (!path.empty() && path != paths[0] && path != paths[1])
					bad++;
				if (!project.author.IsEmpty()) {
					int k = path == paths[0] ? 0 : 1;
					if (std::string(project.author.String()) != names[k])
						bad++;
				}
				int32 shown = ShowWinProj;
				if (shown < 0 || shown > 1)
					bad++;
				uintptr_t window = reinterpret_cast<uintptr_t>(ptrFileWindow.Get());
				if (window > 2)
					bad++;
			}
		});
	}
	// The writers are joined before stop is set, so that readers keep checking until the last
	// write.
	threads[0].join();
	threads[1].join();
	stop = true;
	for (size_t i = 2; i < threads.size(); i++)
		threads[i].join();
	EXPECT_EQ(bad.load(), 0);
}
