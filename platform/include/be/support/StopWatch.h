/*
 * BStopWatch: measures the time between its construction and its end.
 */
#ifndef _STOP_WATCH_H
#define _STOP_WATCH_H

#include <BeBuild.h>
#include <SupportDefs.h>

class BStopWatch;

#endif /* _STOP_WATCH_H */
