// Start-up and the files handed to the program.
#include "FileWindow.h"
#include "ProjectWindow.h"
#include "PropertiesWindow.h"
#include "ToolboxWindow.h"

#include <Entry.h>
#include <Message.h>

#include "Workbench.h"

#include <fcntl.h>
#include <unistd.h>

using workbench::kTitle;

namespace {

// The rows for a window whose name and title are the same and whose four edges are zero, in the
// order in which the list shows them and the program prints them.
std::vector<std::string>
WindowRows(const std::string& name)
{
	return {
		"Object Name: " + name, "Left: 0", "Top: 0", "Right: 0", "Bottom: 0", "Title: " + name};
}

// Every row gets the prefix and a blank line after it, so "Top: 0" becomes "AddPropertyItem - Top:
// 0" and two line ends. The caller compares the whole text, so the order of the rows counts.
std::string
PrintedRows(const std::vector<std::string>& rows)
{
	std::string text;
	for (const std::string& row : rows)
		text += "AddPropertyItem - " + row + "\n\n";
	return text;
}

// EXPECT_TRUE is used because ASSERT_TRUE returns without a value and so can't stand in a function
// that returns a string.
std::string
Label(const BMessenger& projectWindow)
{
	vkit::ViewState state;
	EXPECT_TRUE(drv::GetViewState(projectWindow, "Project Name", &state));
	return state.text;
}

} // namespace


TEST_F(WorkbenchTest, StartUpShowsFourWindowsInOrderWithNoProject)
{
	struct Expected {
		const char* title;
		BRect frame;
	};
	// Listed bottom to top, as drv::Windows() gives them; the indexes 0 to 3 used below rely on
	// this order.
	const Expected expected[] = {
		{"Properties", BRect(673, 296, 898, 565)},
		{"Project Window", BRect(673, 110, 898, 265)},
		{"Toolbox", BRect(5, 110, 55, 563)},
		{kTitle, BRect(5, 30, 898, 80)},
	};
	std::vector<vkit::WindowInfo> windows = drv::Windows();
	// Must stop the test on a mismatch: the loop indexes expected[] by the number of windows, and
	// the lines after it read windows[3].
	ASSERT_EQ(windows.size(), 4u);
	for (size_t i = 0; i < windows.size(); i++) {
		EXPECT_STREQ(windows[i].title.String(), expected[i].title);
		EXPECT_EQ(windows[i].frame, expected[i].frame) << expected[i].title;
		EXPECT_FALSE(windows[i].hidden) << expected[i].title;
	}
	EXPECT_TRUE(windows[3].active);
	EXPECT_EQ(windows[0].window, (BWindow*)ptrPropertiesWindow.Get());
	EXPECT_EQ(windows[1].window, (BWindow*)ptrProjectWindow.Get());
	EXPECT_EQ(windows[2].window, (BWindow*)ptrToolboxWindow.Get());
	EXPECT_EQ(windows[3].window, ptrFileWindow.Get());

	// The Properties window was built while the name was still empty.
	vkit::ViewState rows;
	ASSERT_TRUE(drv::GetViewState(windows[0].messenger, "lsvProperties", &rows));
	EXPECT_EQ(rows.items, WindowRows("Untitled"));
	// The first Printed() call of the test, so it returns all output captured since start-up;
	// another line from any window would fail the comparison.
	EXPECT_EQ(Printed(), PrintedRows(WindowRows("Untitled")));
	EXPECT_EQ(Label(windows[1].messenger), "Untitled");

	workbench::ExpectNoProjectGlobals();
	EXPECT_TRUE(workbench::Ends().empty());
}


TEST_F(WorkbenchTest, FilesHandedToTheProgramOnlyNameTheProject)
{
	const std::string first = fDirectory + "/first.txt";
	const std::string second = fDirectory + "/second.txt";
	const std::string folder = fDirectory + "/projects";
	const std::string missing = fDirectory + "/missing.txt";
	for (const std::string& path : {first, second}) {
		int fd = open(path.c_str(), O_WRONLY | O_CREAT, 0644);
		ASSERT_GE(fd, 0);
		ASSERT_EQ(write(fd, "keep", 4), 4);
		close(fd);
	}
	BMessenger projectWindow = drv::FindWindow("Project Window");

	struct Case {
		const char* what;
		std::vector<std::string> refs;
		bool asStrings;
		std::string expected; // the name and label afterwards
	};
	// The cases share one running workbench, so their order matters: each starts with the name the
	// one before it left. The folder case expects second because the two-file case set it.
	const Case cases[] = {
		{"one file", {first}, false, first},
		{"two files: the first one stays", {second, first}, false, second},
		{"a folder changes nothing", {folder}, false, second},
		{"a missing file is passed over", {first, missing}, false, first},
		{"a field of strings changes nothing", {second}, true, first},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		BMessage refs(B_REFS_RECEIVED);
		for (const std::string& path : c.refs) {
			// Same field name but string data instead of an entry_ref, so only the field's type
			// differs from a real refs message.
			if (c.asStrings) {
				refs.AddString("refs", path.c_str());
				continue;
			}
			entry_ref ref;
			ASSERT_EQ(get_ref_for_path(path.c_str(), &ref), B_OK);
			refs.AddRef("refs", &ref);
		}
		ASSERT_EQ(be_app_messenger.SendMessage(&refs), B_OK);
		// The message is handled on the application's own thread; the name and label are read only
		// once that has settled.
		ASSERT_EQ(drv::WaitForIdle(), B_OK);
		EXPECT_EQ(ProjectName.Get().String(), c.expected);
		EXPECT_EQ(Label(projectWindow), c.expected);
	}
	// Nothing was read or changed, and nothing was said.
	EXPECT_EQ(workbench::ReadFile(first), "keep");
	EXPECT_EQ(workbench::ReadFile(second), "keep");
	Printed();
	EXPECT_TRUE(OpenAlerts().empty());
}
