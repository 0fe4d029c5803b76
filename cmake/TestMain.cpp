// The main of every test program. Each test runs in a process of its own; a
// test whose process ends before GoogleTest has reported it (a window calling
// exit(), say) would otherwise pass with status 0, whatever it checked.
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>

namespace {

std::atomic<bool> sFinished{false};
pid_t sTestProcess = 0;

void
CheckFinished()
{
	// Children forked by a test end as they like.
	if (sFinished || getpid() != sTestProcess)
		return;
	fprintf(stderr, "the process ended before its test finished\n");
	fflush(stderr);
	_exit(1);
}

} // namespace

int
main(int argc, char** argv)
{
	testing::InitGoogleTest(&argc, argv);
	sTestProcess = getpid();
	atexit(CheckFinished);
	int result = RUN_ALL_TESTS();
	sFinished = true;
	return result;
}
