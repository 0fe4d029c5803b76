// With VILO_WATCHDOG, a window that stops answering ends the program with every thread's
// stack; one that waits for the user to answer its alert is left alone.
#include "driver/Child.h"

#include <gtest/gtest.h>

#include "../../support/tests/HangGuard.h"
#include "../../support/tests/TempFolder.h"

TEST(Watchdog, AWindowStuckInAMessageEndsTheProgramWithEveryThreadsStack)
{
	HangGuard guard("a program with a stuck window under the watchdog", 60);
	vkit::driver::ChildEnd end = vkit::driver::RunChild(
		VKIT_WATCHDOG_CHILD, {"stuck"}, MakeTempFolder("watchdog"), {"VILO_WATCHDOG=1"});
	EXPECT_EQ(end.status, 70) << end.errors;
	EXPECT_NE(end.errors.find("watchdog: \"Watched\" has not answered for"), std::string::npos)
		<< end.errors;
	EXPECT_NE(end.errors.find("(inside one message)"), std::string::npos) << end.errors;
	// gdb's backtrace of the window's thread, in its handler (named without its class where
	// the build keeps line tables only, as the sanitizer builds do).
	EXPECT_NE(end.errors.find("MessageReceived ("), std::string::npos) << end.errors;
}

TEST(Watchdog, AWindowWaitingForTheUserIsNotStuck)
{
	HangGuard guard("a program waiting for an alert under the watchdog", 60);
	// The alert is never answered; the application waits for the window's lock to quit it.
	// The program ends itself after the watchdog has had many looks.
	vkit::driver::ChildEnd end = vkit::driver::RunChild(
		VKIT_WATCHDOG_CHILD, {"alert"}, MakeTempFolder("watchdog"), {"VILO_WATCHDOG=0.5"});
	EXPECT_EQ(end.errors.find("watchdog:"), std::string::npos) << end.errors;
	EXPECT_EQ(end.status, 0) << end.errors;
}
