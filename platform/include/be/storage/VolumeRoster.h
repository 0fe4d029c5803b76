/*
 * BVolumeRoster: the volumes mounted, one by one.
 */
#ifndef _VOLUME_ROSTER_H
#define _VOLUME_ROSTER_H

#include <BeBuild.h>
#include <SupportDefs.h>
#include <Volume.h>
#include <Application.h>

class BVolumeRoster;

#endif /* _VOLUME_ROSTER_H */
