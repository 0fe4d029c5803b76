#include "PropertiesWindow.h"

#include <Messenger.h>

#include "ProjectState.h"
#include "driver/Driver.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace drv = vkit::driver;

namespace {

std::vector<std::string>
WindowRows(const char* name)
{
	return {"Object Name: " + std::string(name), "Left: 0", "Top: 0", "Right: 0",
		"Bottom: 0", "Title: " + std::string(name)};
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

std::string
ReadFile(const std::string& path)
{
	std::string text;
	FILE* file = fopen(path.c_str(), "r");
	if (file == NULL)
		return text;
	char chunk[1024];
	size_t count;
	while ((count = fread(chunk, 1, sizeof(chunk), file)) > 0)
		text.append(chunk, count);
	fclose(file);
	return text;
}

} // namespace

// The window is never closed here: its end ends the process.
TEST(PropertiesWindow, StartsWithTheUntitledWindowObject)
{
	drv::Start(1024, 768, NULL);
	ProjectName = "";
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
	EXPECT_EQ(rows.windowFrame, BRect(6, 6, 219, 144));
	drv::WithWindow(target, [](BWindow* window) {
		EXPECT_STREQ(window->ChildAt(0)->Name(), "PropertiesWindowView");
	});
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
	for (const auto& c : cases) {
		drv::StartCapturingOutput();
		// Called from another thread, as the other windows do.
		ptrPropertiesWindow->ShowProperties(c.type, c.name);
		std::string output = drv::CapturedOutput();
		drv::StopCapturingOutput();
		EXPECT_EQ(output, Printed(c.rows)) << c.type;
		vkit::ViewState rows = Rows(target);
		EXPECT_EQ(rows.items, c.rows) << c.type;
		EXPECT_EQ(rows.selection, std::vector<int32>{(int32)c.rows.size() - 1}) << c.type;
	}
}

TEST(PropertiesWindow, ClosingItEndsTheProgramWithStatusZero)
{
	std::string program = PROPERTIES_EXIT_CHILD;
	// Named after this process: other test runs may share the folder.
	std::string suffix = "-" + std::to_string(getpid());
	std::string output = testing::TempDir() + "properties-exit-output" + suffix;
	std::string errors = testing::TempDir() + "properties-exit-errors" + suffix;
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
		0644);
	posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
		0644);
	char* argv[] = {(char*)program.c_str(), NULL};
	std::vector<std::string> env = {"VILO_BACKEND=headless"};
	for (char** e = environ; *e != NULL; e++) {
		if (strncmp(*e, "VILO_BACKEND=", 13) != 0)
			env.push_back(*e);
	}
	std::vector<char*> envp;
	for (std::string& e : env)
		envp.push_back((char*)e.c_str());
	envp.push_back(NULL);
	pid_t pid;
	ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, NULL, argv, envp.data()), 0);
	posix_spawn_file_actions_destroy(&actions);
	int status = 0;
	ASSERT_EQ(waitpid(pid, &status, 0), pid);
	std::string text = ReadFile(errors);
	std::string printed = ReadFile(output);
	unlink(errors.c_str());
	unlink(output.c_str());
	ASSERT_TRUE(WIFEXITED(status)) << text;
	EXPECT_EQ(WEXITSTATUS(status), 0) << text;
	// Standard output is flushed before the end, even when it is a file.
	EXPECT_EQ(printed, Printed(WindowRows("Untitled")) + "closing\n");
	EXPECT_EQ(text.find("Sanitizer"), std::string::npos) << text;
	EXPECT_EQ(text.find("runtime error"), std::string::npos) << text;
}
