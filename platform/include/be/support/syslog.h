/*
 * The system log. The C library's <syslog.h> has the same name: it is brought in here, so that
 * a program finds the system's calls whichever of the two its include path reaches first.
 */
#ifndef _BE_SYSLOG_H
#define _BE_SYSLOG_H

#include <BeBuild.h>

#include_next <syslog.h>

#endif /* _BE_SYSLOG_H */
