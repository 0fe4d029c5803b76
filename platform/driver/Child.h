/*
 * A program run to its end in a child process on the headless screen, for tests of how a
 * program ends (its exit status, what it flushed, what a sanitizer said).
 */
#ifndef _VKIT_DRIVER_CHILD_H
#define _VKIT_DRIVER_CHILD_H

#include <string>
#include <vector>

namespace vkit {
namespace driver {

struct ChildEnd {
	int status = -1;    // the exit status, 128 + the signal when killed, -1 when not started
	std::string output; // its standard output
	std::string errors; // its standard error
};

// Runs program with args and waits for its end. Its environment is this process's without the
// VILO_ settings, then VILO_BACKEND=headless and extra. The two outputs go through files in
// folder (a scratch folder of the test's own), removed again.
ChildEnd RunChild(const std::string& program, const std::vector<std::string>& args,
	const std::string& folder, const std::vector<std::string>& extra = {});

} // namespace driver
} // namespace vkit

#endif // _VKIT_DRIVER_CHILD_H
