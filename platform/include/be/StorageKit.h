/* Every header of the Storage kit: files, folders, paths, entries, attributes, types and volumes. */
#ifndef _STORAGE_KIT_H
#define _STORAGE_KIT_H

#include <BeBuild.h>
#include <Alias.h>
#include <AppFileInfo.h>
#include <Directory.h>
#include <Entry.h>
#include <EntryList.h>
#include <File.h>
#include <FilePanel.h>
#include <FindDirectory.h>
#include <Mime.h>
#include <Node.h>
#include <NodeInfo.h>
#include <NodeMonitor.h>
#include <Path.h>
#include <Query.h>
#include <Resources.h>
#include <ResourceStrings.h>
#include <Statable.h>
#include <StorageDefs.h>
#include <SymLink.h>
#include <Volume.h>
#include <VolumeRoster.h>

#endif /* _STORAGE_KIT_H */
