// The per-user application folder of an installed workbench: made on the first start, kept
// and updated later, never taking another installation's folder or a user's files.
#include "UserFolder.h"

#include <gtest/gtest.h>

#include "TestFiles.h"
#include "driver/Child.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string
LinkOf(const std::string& path)
{
	char target[PATH_MAX];
	ssize_t length = readlink(path.c_str(), target, sizeof(target) - 1);
	if (length < 0)
		return "<no link>";
	return std::string(target, length);
}

bool
IsFolder(const std::string& path)
{
	struct stat info;
	return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A scratch folder with installations in it and a home whose data folder is data().
class UserFolder : public testing::Test {
protected:
	void SetUp() override
	{
		ASSERT_FALSE(fScratch.Path().empty());
		char resolved[PATH_MAX];
		ASSERT_NE(realpath(fScratch.c_str(), resolved), nullptr);
		fRoot = resolved;
		fInstallation = MakeInstallation("usr/libexec/vilo");
	}

	// An installed program's folder, as the install lays it out.
	std::string MakeInstallation(const std::string& where, bool marked = true)
	{
		std::string folder = fRoot;
		size_t start = 0;
		while (start < where.size()) {
			size_t end = where.find('/', start);
			if (end == std::string::npos)
				end = where.size();
			folder += "/" + where.substr(start, end - start);
			mkdir(folder.c_str(), 0755);
			start = end + 1;
		}
		EXPECT_TRUE(WriteFile(folder + "/vilo-ide", "program\n"));
		if (marked) {
			EXPECT_TRUE(WriteFile(folder + "/installation", "installed\n"));
		}
		mkdir((folder + "/kit").c_str(), 0755);
		mkdir((folder + "/docs").c_str(), 0755);
		return folder;
	}

	std::string Data() const { return fRoot + "/home/.local/share"; }

	UserFolderChoice Prepare(const std::string& installation, const std::string& appFile = "")
	{
		std::string program = installation + "/vilo-ide";
		return PrepareUserFolder(appFile.empty() ? program : appFile, program, Data(), "0.41");
	}

	// The folder holds links to this installation's program, manual and kit, and projects/.
	void ExpectFolderFor(const std::string& folder, const std::string& installation)
	{
		EXPECT_EQ(LinkOf(folder + "/vilo-ide"), installation + "/vilo-ide");
		EXPECT_EQ(LinkOf(folder + "/docs"), installation + "/docs");
		EXPECT_EQ(LinkOf(folder + "/kit"), installation + "/kit");
		EXPECT_TRUE(IsFolder(folder + "/projects"));
	}

	ScratchFolder fScratch;
	std::string fRoot;
	std::string fInstallation;
};

} // namespace


TEST_F(UserFolder, TheFirstStartMakesTheFolderAndLaterStartsUseItAsItIs)
{
	UserFolderChoice first = Prepare(fInstallation);
	ASSERT_EQ(first.how, UserFolderChoice::kFromUserFolder) << first.problem;
	EXPECT_EQ(first.folder, Data() + "/vilo");
	EXPECT_EQ(first.program, Data() + "/vilo/vilo-ide");
	ExpectFolderFor(first.folder, fInstallation);
	struct stat info;
	ASSERT_EQ(stat(Data().c_str(), &info), 0);
	EXPECT_EQ(info.st_mode & 0777, 0700u) << "a data folder made for the user is the user's only";

	// Started again through the link: it runs there as it is.
	EXPECT_EQ(Prepare(fInstallation, first.program).how, UserFolderChoice::kAsItIs);

	// Started from the installation again: the same folder, the projects in it kept.
	ASSERT_TRUE(
		WriteFile(first.folder + "/projects/Mine.vprj", "## VILO Project File for Mine ##\n"));
	UserFolderChoice again = Prepare(fInstallation);
	EXPECT_EQ(again.how, UserFolderChoice::kFromUserFolder);
	EXPECT_EQ(again.folder, first.folder);
	EXPECT_EQ(
		ReadFile(first.folder + "/projects/Mine.vprj"), "## VILO Project File for Mine ##\n");
}


TEST_F(UserFolder, AProgramThatIsNotInstalledOrHasAFolderOfItsOwnRunsAsItIs)
{
	// The build folder: no "installation" beside the program.
	std::string build = MakeInstallation("build/vilo", false);
	EXPECT_EQ(Prepare(build).how, UserFolderChoice::kAsItIs);

	// An application folder that a user made, with a link to the installed program.
	std::string own = fRoot + "/own";
	ASSERT_EQ(mkdir(own.c_str(), 0755), 0);
	ASSERT_EQ(mkdir((own + "/projects").c_str(), 0755), 0);
	ASSERT_EQ(symlink((fInstallation + "/vilo-ide").c_str(), (own + "/vilo-ide").c_str()), 0);
	EXPECT_EQ(Prepare(fInstallation, own + "/vilo-ide").how, UserFolderChoice::kAsItIs);

	// A link without projects/ beside it (bin/vilo-ide) is no application folder.
	std::string bin = fRoot + "/usr/bin";
	ASSERT_EQ(mkdir(bin.c_str(), 0755), 0);
	ASSERT_EQ(symlink("../libexec/vilo/vilo-ide", (bin + "/vilo-ide").c_str()), 0);
	EXPECT_EQ(Prepare(fInstallation, bin + "/vilo-ide").how, UserFolderChoice::kFromUserFolder);
	EXPECT_FALSE(IsFolder(build + "/projects")) << "nothing was made for the build folder";
}


TEST_F(UserFolder, AFolderOfAnInstallationThatIsGoneIsUpdatedWithItsProjectsKept)
{
	std::string folder = Data() + "/vilo";
	ASSERT_EQ(system(("mkdir -p '" + folder + "/projects/Old'").c_str()), 0);
	ASSERT_TRUE(WriteFile(folder + "/projects/Old/Old.cpp", "// mine\n"));
	ASSERT_EQ(symlink("/opt/vilo-0.40/lib/vilo/vilo-ide", (folder + "/vilo-ide").c_str()), 0);
	ASSERT_EQ(symlink("/opt/vilo-0.40/share/vilo/docs", (folder + "/docs").c_str()), 0);

	UserFolderChoice choice = Prepare(fInstallation);
	ASSERT_EQ(choice.how, UserFolderChoice::kFromUserFolder) << choice.problem;
	EXPECT_EQ(choice.folder, folder);
	ExpectFolderFor(folder, fInstallation);
	EXPECT_EQ(ReadFile(folder + "/projects/Old/Old.cpp"), "// mine\n");
}


TEST_F(UserFolder, AnotherInstallationsFolderAndTheUsersOwnFilesAreLeftAlone)
{
	// A second installation still there has the folder: this one takes vilo-VERSION.
	std::string second = MakeInstallation("opt/vilo/lib/vilo");
	ASSERT_EQ(Prepare(second).how, UserFolderChoice::kFromUserFolder);
	UserFolderChoice choice = Prepare(fInstallation);
	ASSERT_EQ(choice.how, UserFolderChoice::kFromUserFolder) << choice.problem;
	EXPECT_EQ(choice.folder, Data() + "/vilo-0.41");
	ExpectFolderFor(Data() + "/vilo", second);
	ExpectFolderFor(choice.folder, fInstallation);

	// A third has neither, nor may it replace a program file that a user put in a folder.
	std::string third = MakeInstallation("third/lib/vilo");
	ASSERT_EQ(mkdir((Data() + "/vilo-0.41-2").c_str(), 0755), 0);
	ASSERT_TRUE(WriteFile(Data() + "/vilo-0.41-2/vilo-ide", "a file of the user's\n"));
	choice = Prepare(third);
	ASSERT_EQ(choice.how, UserFolderChoice::kFromUserFolder) << choice.problem;
	EXPECT_EQ(choice.folder, Data() + "/vilo-0.41-3");
	EXPECT_EQ(ReadFile(Data() + "/vilo-0.41-2/vilo-ide"), "a file of the user's\n");

	// Only links are pointed anew: a docs folder of the user's own stays.
	std::string mine = Data() + "/vilo-0.41/docs";
	ASSERT_EQ(unlink(mine.c_str()), 0);
	ASSERT_EQ(mkdir(mine.c_str(), 0755), 0);
	ASSERT_EQ(Prepare(fInstallation).how, UserFolderChoice::kFromUserFolder);
	EXPECT_TRUE(IsFolder(mine));
}


TEST_F(UserFolder, AHomeThatCannotBeWrittenRunsTheProgramFromItsInstallation)
{
	// A data folder below a plain file cannot be made, whoever runs the test.
	ASSERT_TRUE(WriteFile(fRoot + "/home", "not a folder\n"));
	UserFolderChoice choice = Prepare(fInstallation);
	EXPECT_EQ(choice.how, UserFolderChoice::kFromOwnFolder);
	EXPECT_EQ(choice.folder, fInstallation);
	EXPECT_EQ(choice.program, fInstallation + "/vilo-ide");
	EXPECT_EQ(choice.problem,
		"Could not make the application folder " + Data()
			+ "/vilo.\n\nNot a directory\n\nVILO runs from " + fInstallation
			+ " instead, where new projects may not be written.");

	// No home folder at all.
	choice =
		PrepareUserFolder(fInstallation + "/vilo-ide", fInstallation + "/vilo-ide", "", "0.41");
	EXPECT_EQ(choice.how, UserFolderChoice::kFromOwnFolder);
	EXPECT_NE(choice.problem.find("~/.local/share/vilo"), std::string::npos) << choice.problem;
}


TEST_F(UserFolder, WorkbenchesStartingAtOnceAgreeOnTheirFolders)
{
	std::string second = MakeInstallation("opt/vilo/lib/vilo");
	const int kEach = 6;
	std::vector<UserFolderChoice> choices(2 * kEach);
	std::vector<std::thread> starts;
	for (int i = 0; i < 2 * kEach; i++) {
		const std::string& installation = i % 2 == 0 ? fInstallation : second;
		starts.emplace_back([&, i, installation] { choices[i] = Prepare(installation); });
	}
	for (std::thread& start : starts)
		start.join();

	// Each installation got one folder, not the other's, whichever came first.
	for (int i = 0; i < 2 * kEach; i++) {
		SCOPED_TRACE(i);
		ASSERT_EQ(choices[i].how, UserFolderChoice::kFromUserFolder) << choices[i].problem;
		EXPECT_EQ(choices[i].folder, choices[i % 2].folder);
	}
	EXPECT_NE(choices[0].folder, choices[1].folder);
	ExpectFolderFor(choices[0].folder, fInstallation);
	ExpectFolderFor(choices[1].folder, second);
}


// The program itself, installed with a link on PATH: it starts again from the user's folder
// and the kit reports that folder; with a home it cannot write, it says so and runs from its
// installation.
TEST_F(UserFolder, TheInstalledProgramStartsAgainFromTheFolderOfItsUser)
{
	std::filesystem::copy_file(USER_FOLDER_CHILD, fInstallation + "/vilo-ide",
		std::filesystem::copy_options::overwrite_existing);
	std::string bin = fRoot + "/usr/bin";
	ASSERT_EQ(mkdir(bin.c_str(), 0755), 0);
	ASSERT_EQ(symlink("../libexec/vilo/vilo-ide", (bin + "/vilo-ide").c_str()), 0);
	std::string home = fRoot + "/home";

	vkit::driver::ChildEnd end =
		vkit::driver::RunChild(bin + "/vilo-ide", {}, fRoot, {"HOME=" + home, "XDG_DATA_HOME="});
	EXPECT_EQ(end.status, 0) << end.errors;
	EXPECT_EQ(end.output, Data() + "/vilo\n");
	EXPECT_EQ(end.errors, "");
	ExpectFolderFor(Data() + "/vilo", fInstallation);

	end =
		vkit::driver::RunChild(bin + "/vilo-ide", {}, fRoot, {"XDG_DATA_HOME=" + fRoot + "/data"});
	EXPECT_EQ(end.output, fRoot + "/data/vilo\n");

	ASSERT_TRUE(WriteFile(fRoot + "/plain", "not a folder\n"));
	end = vkit::driver::RunChild(
		bin + "/vilo-ide", {}, fRoot, {"HOME=" + fRoot + "/plain", "XDG_DATA_HOME="});
	EXPECT_EQ(end.status, 0) << end.errors;
	EXPECT_EQ(end.output, fInstallation + "\n");
	EXPECT_EQ(end.errors.rfind("vilo-ide: Could not make the application folder " + fRoot
					  + "/plain/.local/share/vilo.",
				  0),
		0u)
		<< end.errors;
}
