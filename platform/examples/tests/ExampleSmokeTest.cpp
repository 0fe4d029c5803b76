// The window example on a real X server (Xvfb) without a window manager, through the SDL
// backend: both windows appear where their frames put them, at their sizes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

std::string
find_program(const char* name)
{
	const char* path = getenv("PATH");
	std::string folders = path != NULL ? path : "";
	size_t start = 0;
	while (start <= folders.size()) {
		size_t end = folders.find(':', start);
		if (end == std::string::npos)
			end = folders.size();
		std::string candidate = folders.substr(start, end - start) + "/" + name;
		if (access(candidate.c_str(), X_OK) == 0)
			return candidate;
		start = end + 1;
	}
	return std::string();
}

std::string
output_of(const std::vector<std::string>& args)
{
	int out[2];
	if (pipe(out) != 0)
		return std::string();
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_adddup2(&actions, out[1], 1);
	posix_spawn_file_actions_addclose(&actions, out[0]);
	std::vector<char*> argv;
	for (const std::string& arg : args)
		argv.push_back(const_cast<char*>(arg.c_str()));
	argv.push_back(nullptr);
	pid_t pid;
	int spawned = posix_spawn(&pid, find_program(args[0].c_str()).c_str(), &actions, NULL,
		argv.data(), environ);
	posix_spawn_file_actions_destroy(&actions);
	close(out[1]);
	std::string text;
	char buffer[4096];
	ssize_t count;
	while (spawned == 0 && (count = read(out[0], buffer, sizeof(buffer))) > 0)
		text.append(buffer, count);
	close(out[0]);
	if (spawned == 0)
		waitpid(pid, NULL, 0);
	return text;
}

// "WxH+X+Y" of the window with this name in a tree from xwininfo, or empty.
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
	std::string rest = line.substr(close + 1);
	size_t first = rest.find_first_not_of(' ');
	size_t last = rest.find(' ', first);
	return first == std::string::npos ? std::string() : rest.substr(first, last - first);
}

} // namespace

TEST(ExampleSmoke, WindowsLandWhereTheirFramesSayUnderXvfb)
{
	std::string xvfb = find_program("Xvfb");
	if (xvfb.empty() || find_program("xwininfo").empty())
		GTEST_SKIP() << "Xvfb or xwininfo is not installed";
	int fds[2];
	ASSERT_EQ(pipe(fds), 0);
	pid_t server = fork();
	ASSERT_GE(server, 0);
	if (server == 0) {
		prctl(PR_SET_PDEATHSIG, SIGTERM);
		int null = open("/dev/null", O_RDWR);
		dup2(null, 1);
		dup2(null, 2);
		close(fds[0]);
		if (fds[1] != 3) {
			dup2(fds[1], 3);
			close(fds[1]);
		}
		execl(xvfb.c_str(), "Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24",
			"-nolisten", "tcp", (char*)NULL);
		_exit(127);
	}
	close(fds[1]);
	std::string number;
	struct pollfd ready = {fds[0], POLLIN, 0};
	char c;
	while (poll(&ready, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
		number += c;
	close(fds[0]);
	ASSERT_FALSE(number.empty()) << "Xvfb did not start";
	setenv("DISPLAY", (":" + number).c_str(), 1);
	unsetenv("WAYLAND_DISPLAY");
	setenv("SDL_VIDEODRIVER", "x11", 1);
	setenv("VILO_BACKEND", "sdl", 1);

	std::string program = VKIT_WINDOW_EXAMPLE;
	char* argv[] = {(char*)program.c_str(), (char*)"--seconds", (char*)"3", NULL};
	pid_t example;
	ASSERT_EQ(posix_spawn(&example, program.c_str(), NULL, NULL, argv, environ), 0);

	std::string drawing, bitmaps;
	auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
	while (std::chrono::steady_clock::now() < deadline) {
		std::string tree = output_of({"xwininfo", "-root", "-tree"});
		drawing = geometry(tree, "Drawing");
		bitmaps = geometry(tree, "Bitmaps");
		if (!drawing.empty() && !bitmaps.empty())
			break;
		std::this_thread::sleep_for(std::chrono::milliseconds(50));
	}
	// Frames (60, 60, 379, 259) and (420, 100, 619, 249).
	EXPECT_EQ(drawing, "320x200+60+60");
	EXPECT_EQ(bitmaps, "200x150+420+100");

	int status = 0;
	ASSERT_EQ(waitpid(example, &status, 0), example);
	EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
	kill(server, SIGTERM);
	waitpid(server, NULL, 0);
}
