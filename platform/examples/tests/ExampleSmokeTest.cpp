// The window example on a real X server (Xvfb), bare and under a window manager (openbox),
// through the SDL backend: both windows appear where their frames put them, at their sizes.
#include "driver/XServer.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>


namespace {

// "WxH+X+Y" of the window with this name in a tree from xwininfo, or empty: its size and its
// place on the screen (a window manager's frame around it or not).
std::string
geometry(const std::string& tree, const std::string& name)
{
	size_t at = tree.find("\"" + name + "\"");
	if (at == std::string::npos)
		return std::string();
	size_t end = tree.find('\n', at);
	std::string line = tree.substr(at, end - at);
	size_t close = line.rfind(')');
	if (close == std::string::npos)
		return std::string();
	// "WxH+X+Y  +AX+AY": the size, the place in the parent, the place on the screen.
	std::string rest = line.substr(close + 1);
	size_t first = rest.find_first_not_of(' ');
	size_t plus = rest.find('+', first);
	size_t absolute = rest.rfind(" +");
	if (first == std::string::npos || plus == std::string::npos || absolute == std::string::npos)
		return std::string();
	std::string place = rest.substr(absolute + 1);
	place = place.substr(0, place.find_first_of(" \n"));
	return rest.substr(first, plus - first) + place;
}

class ExampleSmoke : public testing::TestWithParam<bool> {};

} // namespace

TEST_P(ExampleSmoke, WindowsLandWhereTheirFramesSayUnderXvfb)
{
	bool manager = GetParam();
	if (!vkit::driver::XServer::Available(manager))
		GTEST_SKIP() << "Xvfb and xwininfo, or openbox and xprop, are not installed";
	vkit::driver::XServer server;
	std::string why;
	ASSERT_TRUE(server.Start(&why, manager)) << why;
	setenv("VILO_BACKEND", "sdl", 1);

	std::string program = VKIT_WINDOW_EXAMPLE;
	char* argv[] = {(char*)program.c_str(), (char*)"--seconds", (char*)"3", NULL};
	pid_t example;
	ASSERT_EQ(posix_spawn(&example, program.c_str(), NULL, NULL, argv, environ), 0);

	// Frames (60, 60, 379, 259) and (420, 100, 619, 249). A window manager may show a window
	// elsewhere for a moment while it frames it: what counts is where it settles.
	const std::string kDrawing = "320x200+60+60", kBitmaps = "200x150+420+100";
	std::string drawing, bitmaps;
	auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
	while (std::chrono::steady_clock::now() < deadline) {
		std::string tree = vkit::driver::OutputOf({"xwininfo", "-root", "-tree"});
		drawing = geometry(tree, "Drawing");
		bitmaps = geometry(tree, "Bitmaps");
		if (drawing == kDrawing && bitmaps == kBitmaps)
			break;
		std::this_thread::sleep_for(std::chrono::milliseconds(50));
	}
	EXPECT_EQ(drawing, kDrawing);
	EXPECT_EQ(bitmaps, kBitmaps);

	int status = 0;
	ASSERT_EQ(waitpid(example, &status, 0), example);
	EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

INSTANTIATE_TEST_SUITE_P(WindowManager, ExampleSmoke, testing::Values(false, true),
	[](const testing::TestParamInfo<bool>& info) { return info.param ? "Openbox" : "Bare"; });
