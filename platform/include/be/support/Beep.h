/*
 * beep(): the system's alert sound.
 */
#ifndef _BE_BEEP_H
#define _BE_BEEP_H

#include <BeBuild.h>
#include <SupportDefs.h>

#endif /* _BE_BEEP_H */
