/*
 * BChannelSlider: a slider with one thumb per channel.
 * The class is declared here by name; the kit does not provide it yet.
 */
#ifndef _CHANNEL_SLIDER_H
#define _CHANNEL_SLIDER_H

#include <BeBuild.h>
#include <ChannelControl.h>

class BChannelSlider;

#endif /* _CHANNEL_SLIDER_H */
