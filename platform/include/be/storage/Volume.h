/*
 * BVolume: a mounted file system.
 */
#ifndef _VOLUME_H
#define _VOLUME_H

#include <BeBuild.h>
#include <Mime.h>
#include <SupportDefs.h>

#include <sys/types.h>

class BVolume;

#endif /* _VOLUME_H */
