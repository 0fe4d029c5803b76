/*
 * BArchivable: objects that can be stored in a message and made again from it.
 */
#ifndef _ARCHIVABLE_H
#define _ARCHIVABLE_H

#include <BeBuild.h>
#include <SupportDefs.h>
#include <image.h>

class BArchivable;

#endif /* _ARCHIVABLE_H */
