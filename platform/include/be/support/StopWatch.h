/*
 * BStopWatch: measures the time from its construction. Unless silent, its end prints the
 * time on standard output: StopWatch "name": 1234 usecs. Suspend() stops the clock until
 * Resume(); Lap() notes the time of a lap (the last ten are printed at the end too).
 */
#ifndef _STOP_WATCH_H
#define _STOP_WATCH_H

#include <BeBuild.h>
#include <SupportDefs.h>

class BStopWatch {
public:
	BStopWatch(const char* name, bool silent = false);
	virtual ~BStopWatch();

	void Suspend();
	void Resume();
	bigtime_t Lap();
	bigtime_t ElapsedTime() const;
	void Reset();
	const char* Name() const;

private:
	BStopWatch(const BStopWatch&) = delete;
	BStopWatch& operator=(const BStopWatch&) = delete;

	enum {
		kLaps = 10
	};

	bigtime_t fStart;
	bigtime_t fSuspendedAt;
	bigtime_t fLaps[kLaps];
	int32 fLap;
	char* fName;
	bool fSilent;
};

#endif /* _STOP_WATCH_H */
