/* Every header of the Storage kit: files, folders, paths and entries. */
#ifndef _STORAGE_KIT_H
#define _STORAGE_KIT_H

#include <BeBuild.h>
#include <Directory.h>
#include <Entry.h>
#include <File.h>
#include <FilePanel.h>
#include <FindDirectory.h>
#include <Node.h>
#include <Path.h>
#include <StorageDefs.h>

#endif /* _STORAGE_KIT_H */
