// The real program ends with status 0, standard output flushed, whether the
// Properties window is closed or Quit is chosen.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "driver/Child.h"

namespace drv = vkit::driver;

namespace {

// Runs program (with one argument when how is given) headless, with an application directory
// of its own in folder and the extra environment.
drv::ChildEnd
RunChild(const std::string& program, const char* how, const std::string& folder,
	const std::vector<std::string>& extra = {})
{
	std::vector<std::string> environment = {"VILO_APP_FILE=" + folder + "/vilo-ide"};
	environment.insert(environment.end(), extra.begin(), extra.end());
	std::vector<std::string> args;
	if (how != NULL)
		args.push_back(how);
	return drv::RunChild(program, args, folder, environment);
}

std::string
PropertiesRows()
{
	std::string rows;
	for (const char* row :
		{"Object Name: Untitled", "Left: 0", "Top: 0", "Right: 0", "Bottom: 0", "Title: Untitled"})
		rows += std::string("AddPropertyItem - ") + row + "\n\n";
	return rows;
}

} // namespace


// The program itself, quit once it has come up: four windows, then status 0 from the
// Properties window's end.
TEST(ProgramEnd, TheProgramComesUpWithFourWindowsAndQuitsWithStatusZero)
{
	ScratchFolder folder;
	ASSERT_FALSE(folder.Path().empty());
	std::string report = folder.Path() + "/windows";
	drv::ChildEnd ending = RunChild(VILO_PROGRAM, NULL, folder.Path(),
		{"VILO_QUIT_WHEN_IDLE=1", "VILO_WINDOW_REPORT=" + report});
	EXPECT_EQ(ending.status, 0) << ending.errors;
	EXPECT_EQ(ending.output, PropertiesRows());
	std::string windows;
	std::istringstream lines(ReadFile(report));
	for (std::string line; std::getline(lines, line);) {
		if (line.compare(0, 7, "window ") == 0)
			windows += line + "\n";
	}
	EXPECT_EQ(windows,
		"window \"Properties\" (673, 296, 898, 565)\n"
		"window \"Project Window\" (673, 110, 898, 265)\n"
		"window \"Toolbox\" (5, 110, 55, 563)\n"
		"window \"VILO Application Workbench v0.41\" (5, 30, 898, 80)\n");
	EXPECT_EQ(ending.errors.find("Sanitizer"), std::string::npos) << ending.errors;
	EXPECT_EQ(ending.errors.find("runtime error"), std::string::npos) << ending.errors;
}


TEST(ProgramEnd, ClosingPropertiesOrQuittingEndsWithStatusZero)
{
	for (const char* how : {"properties", "quit"}) {
		SCOPED_TRACE(how);
		ScratchFolder folder;
		ASSERT_FALSE(folder.Path().empty());
		drv::ChildEnd ending = RunChild(VILO_END_CHILD, how, folder.Path());
		EXPECT_EQ(ending.status, 0) << ending.errors;
		// Standard output reached its file before the end.
		EXPECT_EQ(ending.output, PropertiesRows() + "started\n");
		EXPECT_EQ(ending.errors.find("Sanitizer"), std::string::npos) << ending.errors;
		EXPECT_EQ(ending.errors.find("runtime error"), std::string::npos) << ending.errors;
	}
}
