/*
 * Scheduling: a priority suggested for a thread's kind of work.
 */
#ifndef _BE_SCHEDULER_H
#define _BE_SCHEDULER_H

#include <BeBuild.h>
#include <SupportDefs.h>
#include <OS.h>

#endif /* _BE_SCHEDULER_H */
