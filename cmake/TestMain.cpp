// The main of every test program. Each test runs in a process of its own; a
// test whose process ends before GoogleTest has reported it (a window calling
// exit() or _exit(), say) would otherwise pass with status 0, whatever it
// checked. So the tests run in a child, which says through a pipe that
// GoogleTest has finished; a child that ends without saying so fails.
// Whatever a test leaves in the temporary folder (its application directory, the
// projects it built) goes with it: the child gets a folder of its own as
// TEST_TMPDIR and TMPDIR, which the parent removes once the child has ended,
// however it ended.
#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

int
main(int argc, char** argv)
{
	testing::InitGoogleTest(&argc, argv);

	std::string folder = (std::filesystem::temp_directory_path() / "vilo-test-XXXXXX").string();
	if (mkdtemp(&folder[0]) == NULL) {
		perror("mkdtemp");
		return 1;
	}
	setenv("TEST_TMPDIR", folder.c_str(), 1);
	setenv("TMPDIR", folder.c_str(), 1);

	int finished[2];
	if (pipe2(finished, O_CLOEXEC) != 0) {
		perror("pipe2");
		return 1;
	}
	fflush(NULL);
	pid_t child = fork();
	if (child < 0) {
		perror("fork");
		return 1;
	}
	if (child == 0) {
		close(finished[0]);
		// Goes with the parent if ctest stops it on a timeout.
		prctl(PR_SET_PDEATHSIG, SIGKILL);
		int result = RUN_ALL_TESTS();
		if (write(finished[1], "", 1) != 1)
			return 1;
		return result;
	}

	close(finished[1]);
	char byte;
	ssize_t got;
	do
		got = read(finished[0], &byte, 1);
	while (got < 0 && errno == EINTR);

	int status = 0;
	while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
	}
	std::error_code error;
	std::filesystem::remove_all(folder, error);
	if (WIFSIGNALED(status)) {
		fprintf(stderr, "the test process was ended by signal %d\n", WTERMSIG(status));
		return 128 + WTERMSIG(status);
	}
	if (got != 1) {
		fprintf(stderr, "the test process ended (status %d) before its test finished\n",
			WEXITSTATUS(status));
		return 1;
	}
	return WEXITSTATUS(status);
}
