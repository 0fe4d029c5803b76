/*
 * BInputDevice: the input devices of the system (keyboards, mice).
 * The class is declared here by name; the kit does not provide it yet.
 */
#ifndef _BE_INPUT_H
#define _BE_INPUT_H

#include <BeBuild.h>
#include <Messenger.h>
#include <SupportDefs.h>

class BInputDevice;

#endif /* _BE_INPUT_H */
