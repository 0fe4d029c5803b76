/* BStopWatch: elapsed time by the monotonic clock, without the time spent suspended. */

#include <StopWatch.h>

#include <inttypes.h>
#include <stdlib.h>
#include <string.h>


// Measures time from fStart by system_time(), holding the clock still between Suspend() and
// Resume(). A nonzero fSuspendedAt marks the suspended state, and Resume() makes up for the pause
// by moving fStart forward. Laps store elapsed totals, and the destructor prints them unless the
// watch is silent.
BStopWatch::BStopWatch(const char* name, bool silent) :
	fStart(system_time()),
	fSuspendedAt(0),
	fLap(0),
	fName(strdup(name != NULL ? name : "")),
	fSilent(silent)
{
}


BStopWatch::~BStopWatch()
{
	if (!fSilent) {
		printf("StopWatch \"%s\": %" PRId64 " usecs.", Name(), (int64_t)ElapsedTime());
		int32 first = fLap > kLaps ? fLap - kLaps : 0;
		for (int32 i = first; i < fLap; i++) {
			bigtime_t previous = i > 0 ? fLaps[(i - 1) % kLaps] : 0;
			printf(" [%" PRId32 ": %" PRId64 "#%" PRId64 "]", i + 1, (int64_t)fLaps[i % kLaps],
				(int64_t)(fLaps[i % kLaps] - previous));
		}
		printf("\n");
		fflush(stdout);
	}
	free(fName);
}


void
BStopWatch::Suspend()
{
	if (fSuspendedAt == 0)
		fSuspendedAt = system_time();
}


void
BStopWatch::Resume()
{
	if (fSuspendedAt != 0) {
		// Started at 100, suspended at 150 and resumed at 180, fStart becomes 130, so time 200
		// reads 70.
		fStart += system_time() - fSuspendedAt;
		fSuspendedAt = 0;
	}
}


bigtime_t
BStopWatch::Lap()
{
	bigtime_t elapsed = ElapsedTime();
	fLaps[fLap % kLaps] = elapsed;
	fLap++;
	return elapsed;
}


bigtime_t
BStopWatch::ElapsedTime() const
{
	return (fSuspendedAt != 0 ? fSuspendedAt : system_time()) - fStart;
}


void
BStopWatch::Reset()
{
	fStart = system_time();
	// A suspended watch stays suspended through a reset and reads zero until Resume().
	if (fSuspendedAt != 0)
		fSuspendedAt = fStart;
	fLap = 0;
}


const char*
BStopWatch::Name() const
{
	return fName != NULL ? fName : "";
}
