/*
 * For the tests that need a real X server: a private Xvfb, bare or with a
 * window manager (openbox), and running the X tools that look at it.
 * Header-only, so that a test of the SDL display uses it without the rest of
 * the driver.
 */
#ifndef _VKIT_X_SERVER_H
#define _VKIT_X_SERVER_H

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace vkit {
namespace driver {

// The program's path on PATH, or empty.
inline std::string
FindProgram(const char* name)
{
	const char* path = getenv("PATH");
	std::string folders = path != NULL ? path : "/usr/bin:/bin";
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

// Runs a program found on PATH with these arguments and returns what it printed.
inline std::string
OutputOf(const std::vector<std::string>& args)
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
	std::string program = FindProgram(args[0].c_str());
	int spawned = posix_spawn(&pid, program.c_str(), &actions, NULL, argv.data(), environ);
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

// An Xvfb of its own on a free display, 1024 x 768, ended with the object (or with the
// test process), with openbox on it when asked. Start() points DISPLAY at it and has SDL use
// X11 even under Wayland.
// Keys do not repeat: on a loaded machine a key that a tool presses and lets go may stay
// down long enough for the server to repeat it.
class XServer {
public:
	~XServer() { Stop(); }

	static bool Available(bool windowManager = false)
	{
		return !FindProgram("Xvfb").empty() && !FindProgram("xwininfo").empty()
			&& (!windowManager
				|| (!FindProgram("openbox").empty() && !FindProgram("xprop").empty()));
	}

	// False when the server (or its window manager) did not start; why says what went wrong.
	bool Start(std::string* why, bool windowManager = false)
	{
		std::string xvfb = FindProgram("Xvfb");
		int fds[2];
		if (xvfb.empty() || pipe(fds) != 0) {
			*why = "Xvfb cannot be started";
			return false;
		}
		fServer = fork();
		if (fServer < 0) {
			*why = "fork failed";
			return false;
		}
		if (fServer == 0) {
			// The server ends with the test, and keeps out of its output.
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
				"-nolisten", "tcp", "-r", (char*)NULL);
			_exit(127);
		}
		close(fds[1]);
		// Xvfb writes the number of the free display it took once it is ready.
		std::string number;
		struct pollfd ready = {fds[0], POLLIN, 0};
		char c;
		while (poll(&ready, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
			number += c;
		close(fds[0]);
		if (number.empty()) {
			*why = "Xvfb did not start";
			return false;
		}
		fDisplay = ":" + number;
		setenv("DISPLAY", fDisplay.c_str(), 1);
		unsetenv("WAYLAND_DISPLAY");
		setenv("SDL_VIDEODRIVER", "x11", 1);
		return !windowManager || _StartWindowManager(why);
	}

	void Stop()
	{
		if (fManager > 0) {
			kill(fManager, SIGTERM);
			waitpid(fManager, NULL, 0);
			fManager = -1;
		}
		if (fServer > 0) {
			kill(fServer, SIGTERM);
			waitpid(fServer, NULL, 0);
			fServer = -1;
		}
	}

	const std::string& Display() const { return fDisplay; }

private:
	bool _StartWindowManager(std::string* why)
	{
		// What openbox says goes to a file of its own, for when it does not come up.
		char log[] = "/tmp/vilo-openbox-XXXXXX";
		int logFile = mkstemp(log);
		if (logFile >= 0)
			unlink(log);
		bool started = _RunWindowManager(logFile);
		int restarts = 0;
		// openbox names its check window on the root window early in its start, but takes
		// windows (their map requests) only once it lists the ones it manages: a window
		// shown in between would never appear. A busy machine may take a while, and an
		// openbox that ended on the way gets one more chance.
		for (int attempt = 0; started && attempt < 2400; attempt++) {
			std::string list = OutputOf({"xprop", "-root", "_NET_CLIENT_LIST"});
			if (list.find("_NET_CLIENT_LIST(") != std::string::npos) {
				if (logFile >= 0)
					close(logFile);
				return true;
			}
			int status = 0;
			if (waitpid(fManager, &status, WNOHANG) == fManager) {
				fManager = -1;
				*why = "openbox ended (status " + std::to_string(status) + "): ";
				if (restarts++ > 0 || !_RunWindowManager(logFile))
					break;
			}
			usleep(25000);
		}
		if (why->empty())
			*why = started ? "openbox did not start: " : "openbox cannot be started: ";
		if (logFile >= 0) {
			char text[2048];
			ssize_t length = pread(logFile, text, sizeof(text) - 1, 0);
			if (length > 0)
				why->append(text, length);
			close(logFile);
		}
		return false;
	}

	bool _RunWindowManager(int logFile)
	{
		std::string openbox = FindProgram("openbox");
		fManager = openbox.empty() ? -1 : fork();
		if (fManager < 0)
			return false;
		if (fManager == 0) {
			prctl(PR_SET_PDEATHSIG, SIGTERM);
			int null = open("/dev/null", O_RDWR);
			dup2(null, 1);
			dup2(logFile >= 0 ? logFile : null, 2);
			// Its own settings, not the person's: the packaged defaults.
			execl(openbox.c_str(), "openbox", "--config-file", "/etc/xdg/openbox/rc.xml",
				(char*)NULL);
			_exit(127);
		}
		return true;
	}

	pid_t fServer = -1;
	pid_t fManager = -1;
	std::string fDisplay;
};

} // namespace driver
} // namespace vkit

#endif // _VKIT_X_SERVER_H
