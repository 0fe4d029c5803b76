/*
 * Debugging support of the kernel kit.
 */
#ifndef _BE_DEBUGGER_H
#define _BE_DEBUGGER_H

#include <BeBuild.h>
#include <OS.h>
#include <image.h>
#include <SupportDefs.h>

#include <signal.h>

#endif /* _BE_DEBUGGER_H */
