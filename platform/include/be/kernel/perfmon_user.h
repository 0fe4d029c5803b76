/*
 * Performance counters of the processor, where the system offers them.
 */
#ifndef _PERFMON_USER_H
#define _PERFMON_USER_H

#include <BeBuild.h>
#include <SupportDefs.h>

#endif /* _PERFMON_USER_H */
