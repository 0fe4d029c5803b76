/*
 * BAppFileInfo: the signature, flags, version and icons of a program file.
 */
#ifndef _APP_FILE_INFO_H
#define _APP_FILE_INFO_H

#include <BeBuild.h>
#include <NodeInfo.h>

class BAppFileInfo;

#endif /* _APP_FILE_INFO_H */
