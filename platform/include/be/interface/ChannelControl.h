/*
 * BChannelControl: the base of controls with a value per channel.
 * The class is declared here by name; the kit does not provide it yet.
 */
#ifndef _CHANNEL_CONTROL_H
#define _CHANNEL_CONTROL_H

#include <BeBuild.h>
#include <Control.h>
#include <String.h>

class BChannelControl;

#endif /* _CHANNEL_CONTROL_H */
