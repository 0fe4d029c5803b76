/*
 * The system's alert sound. On a display it rings the X bell (its volume and sound are the
 * desktop's); without one it is silent. Named events all sound the same bell.
 */
#ifndef _BE_BEEP_H
#define _BE_BEEP_H

#include <BeBuild.h>
#include <SupportDefs.h>

status_t beep();
status_t system_beep(const char* eventName);
status_t add_system_beep_event(const char* eventName, uint32 flags = 0);

#endif /* _BE_BEEP_H */
