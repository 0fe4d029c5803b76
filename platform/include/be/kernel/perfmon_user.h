/*
 * Performance counters of the processor. The kit offers none: programs read them with the
 * system's own tools (perf).
 */
#ifndef _PERFMON_USER_H
#define _PERFMON_USER_H

#include <BeBuild.h>
#include <SupportDefs.h>

#endif /* _PERFMON_USER_H */
