/*
 * BMimeType: MIME types, their database and guessing the type of a file.
 */
#ifndef _MIME_H
#define _MIME_H

#include <BeBuild.h>
#include <SupportDefs.h>
#include <StorageDefs.h>
#include <Message.h>
#include <File.h>
#include <Entry.h>

#include <sys/types.h>

class BMimeType;

#endif /* _MIME_H */
