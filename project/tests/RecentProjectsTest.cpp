// The recent-projects list in the settings folder.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RecentProjects.h"
#include "TestFiles.h"

namespace {

class RecentProjectsTest : public testing::Test {
protected:
	void SetUp() override
	{
		ASSERT_FALSE(fSettings.Path().empty());
		// A settings folder that does not exist yet: the first change makes it.
		setenv("XDG_CONFIG_HOME", (fSettings.Path() + "/config").c_str(), 1);
	}

	void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }

	static std::vector<std::string> List()
	{
		std::vector<std::string> list;
		for (const BString& entry : RecentProjects())
			list.push_back(entry.String());
		return list;
	}

	std::string File() const { return fSettings.Path() + "/config/VILO_Recent_Projects"; }

	ScratchFolder fSettings;
};

} // namespace


TEST_F(RecentProjectsTest, TheLastTenOpenedComeFirst)
{
	EXPECT_TRUE(List().empty());
	for (int k = 0; k < 12; k++)
		ASSERT_TRUE(
			AddRecentProject(("/p/projects/P" + std::to_string(k) + ".vprj").c_str()).IsOk());
	std::vector<std::string> expected;
	for (int k = 11; k >= 2; k--)
		expected.push_back("/p/projects/P" + std::to_string(k) + ".vprj");
	EXPECT_EQ(List(), expected);
	EXPECT_EQ(RecentProjectsPath(), File().c_str());

	// Opening one again moves it to the head; removing takes it out.
	ASSERT_TRUE(AddRecentProject("/p/projects/P5.vprj").IsOk());
	ASSERT_TRUE(RemoveRecentProject("/p/projects/P9.vprj").IsOk());
	std::vector<std::string> now = List();
	ASSERT_EQ(now.size(), 9u);
	EXPECT_EQ(now[0], "/p/projects/P5.vprj");
	EXPECT_EQ(std::count(now.begin(), now.end(), "/p/projects/P5.vprj"), 1);
	EXPECT_EQ(std::count(now.begin(), now.end(), "/p/projects/P9.vprj"), 0);

	// What a line cannot hold, or what is not a path, is never kept.
	ASSERT_TRUE(AddRecentProject("/p/projects/Two\nLines.vprj").IsOk());
	ASSERT_TRUE(AddRecentProject("relative.vprj").IsOk());
	EXPECT_EQ(List(), now);
}


TEST_F(RecentProjectsTest, AnEditedFileKeepsOnlyWhatItCanUse)
{
	ASSERT_EQ(mkdir((fSettings.Path() + "/config").c_str(), 0755), 0);
	ASSERT_TRUE(WriteFile(
		File(), "/a/projects/A.vprj\n\nnot a path\n/a/projects/A.vprj\n/b/projects/B.vprj"));
	EXPECT_EQ(List(), (std::vector<std::string>{"/a/projects/A.vprj", "/b/projects/B.vprj"}));

	// A settings file that is a folder is no list, and cannot be replaced.
	ScratchFolder::RemoveTree(File());
	ASSERT_EQ(mkdir(File().c_str(), 0755), 0);
	EXPECT_TRUE(List().empty());
	EXPECT_FALSE(AddRecentProject("/a/projects/A.vprj").IsOk());
}
