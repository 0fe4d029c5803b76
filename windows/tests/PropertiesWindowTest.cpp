// The Properties window: the object it shows, and the end of the program with it.
#include "PropertiesWindow.h"

#include <Messenger.h>

#include "ProjectState.h"
#include "driver/Child.h"
#include "driver/Driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drv = vkit::driver;

namespace {

// Checks the rows that PropertiesWindow lists for an object and the text it prints while adding
// them. WindowRows gives the expected rows and Printed turns the same rows into the expected
// output, so list and output are held to one source. Two tests build the window in this process
// and leave it open, while the third runs a child program, since closing the window ends its whole
// process.
std::vector<std::string>
WindowRows(const char* name)
{
	return {"Object Name: " + std::string(name), "Left: 0", "Top: 0", "Right: 0", "Bottom: 0",
		"Title: " + std::string(name)};
}

std::string
Printed(const std::vector<std::string>& rows)
{
	std::string text;
	for (const std::string& row : rows)
		text += "AddPropertyItem - " + row + "\n\n";
	return text;
}

vkit::ViewState
Rows(const BMessenger& window)
{
	vkit::ViewState state;
	EXPECT_TRUE(drv::GetViewState(window, "lsvProperties", &state));
	return state;
}

} // namespace

// The window is never closed here: its end ends the process.
TEST(PropertiesWindow, StartsWithTheUntitledWindowObject)
{
	drv::Start(1024, 768, NULL);
	ProjectName = "";
	// Capturing has to begin before the window is built, because the first rows are printed as it
	// starts up.
	drv::StartCapturingOutput();
	new PropertiesWindow(BRect(0, 0, 225, 150));
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	std::string output = drv::CapturedOutput();
	drv::StopCapturingOutput();
	EXPECT_EQ(output, Printed(WindowRows("Untitled")));
	// The global stays empty until the application sets the project.
	EXPECT_TRUE(ProjectName.IsEmpty());

	BMessenger target = drv::FindWindow("Properties");
	std::vector<vkit::WindowInfo> windows = drv::Windows();
	ASSERT_EQ(windows.size(), 1u);
	EXPECT_EQ(windows[0].frame, BRect(673, 296, 898, 565));
	EXPECT_EQ(ptrPropertiesWindow.Get(), windows[0].window);
	vkit::ViewState rows = Rows(target);
	EXPECT_EQ(rows.items, WindowRows("Untitled"));
	EXPECT_EQ(rows.selection, std::vector<int32>{5});
	// The list is sized from the rectangle passed in, not from the final window: 150 - 6 = 144,
	// though the window itself ends up 565 - 296 = 269 high.
	EXPECT_EQ(rows.windowFrame, BRect(6, 6, 219, 144));
	drv::WithWindow(target,
		[](BWindow* window) { EXPECT_STREQ(window->ChildAt(0)->Name(), "PropertiesWindowView"); });
}

TEST(PropertiesWindow, ShowsTheObjectItIsGiven)
{
	drv::Start(1024, 768, NULL);
	ProjectName = "";
	new PropertiesWindow(BRect(0, 0, 225, 150));
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	BMessenger target = drv::FindWindow("Properties");

	struct {
		const char* type;
		const char* name;
		std::vector<std::string> rows;
	} cases[] = {
		{"Window", "Foo", WindowRows("Foo")},
		{"Window", "", WindowRows("")},
		{"Button", "Foo", {"No Properties: "}},
		{"window", "Foo", {"No Properties: "}},
	};
	// All cases use one window, so each also shows that the previous rows are replaced: the six of
	// a "Window" give way to the single row of a "Button". The lower-case "window" shows that the
	// type is matched by case.
	for (const auto& c : cases) {
		drv::StartCapturingOutput();
		// Called from another thread, as the other windows do.
		ptrPropertiesWindow->ShowProperties(c.type, c.name);
		// There is no wait here: the rows must be printed and in the list by the time
		// ShowProperties returns.
		std::string output = drv::CapturedOutput();
		drv::StopCapturingOutput();
		EXPECT_EQ(output, Printed(c.rows)) << c.type;
		vkit::ViewState rows = Rows(target);
		EXPECT_EQ(rows.items, c.rows) << c.type;
		// The last row is selected, index 5 of six or 0 of one. The cast is needed because braces
		// reject narrowing from size_t.
		EXPECT_EQ(rows.selection, std::vector<int32>{(int32)c.rows.size() - 1}) << c.type;
	}
}

TEST(PropertiesWindow, ClosingItEndsTheProgramWithStatusZero)
{
	drv::ChildEnd end = drv::RunChild(PROPERTIES_EXIT_CHILD, {}, testing::TempDir());
	const std::string& text = end.errors;
	// The child's main returns 1 if its Run ever comes back, so 0 shows that the window ended the
	// process.
	EXPECT_EQ(end.status, 0) << text;
	// Standard output is flushed before the end, even when it is a file.
	EXPECT_EQ(end.output, Printed(WindowRows("Untitled")) + "closing\n");
	// A sanitizer can report an error and still let the process end with status 0, so its report
	// is searched for as well.
	EXPECT_EQ(text.find("Sanitizer"), std::string::npos) << text;
	EXPECT_EQ(text.find("runtime error"), std::string::npos) << text;
}
