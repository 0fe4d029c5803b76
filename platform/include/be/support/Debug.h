/*
 * Debugging aids: assertions and debug output that DEBUG switches on.
 */
#ifndef _BE_DEBUG_H
#define _BE_DEBUG_H

#include <BeBuild.h>
#include <SupportDefs.h>
#include <OS.h>

#include <stdarg.h>
#include <stdio.h>
#include <malloc.h>

#endif /* _BE_DEBUG_H */
