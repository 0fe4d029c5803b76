/*
 * BMultiChannelControl: a channel control with several values.
 * The class is declared here by name; the kit does not provide it yet.
 */
#ifndef _MULTI_CHANNEL_CONTROL_H
#define _MULTI_CHANNEL_CONTROL_H

#include <BeBuild.h>
#include <Control.h>

class BMultiChannelControl;

#endif /* _MULTI_CHANNEL_CONTROL_H */
