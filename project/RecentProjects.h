/*
 * The recent-projects list: the project files opened or created last, most
 * recent first, at most ten. It is kept in the user's settings folder as
 * "VILO_Recent_Projects", one absolute path a line, and read afresh each
 * time, so that every workbench that runs sees the others' changes.
 */
#ifndef VILO_RECENT_PROJECTS_H
#define VILO_RECENT_PROJECTS_H

#include <vector>

#include <String.h>
#include <SupportDefs.h>

#include "WriteResult.h"

inline constexpr int32 kRecentProjectsLimit = 10;
inline constexpr char kRecentProjectsFile[] = "VILO_Recent_Projects";

// The settings file's path; empty when there is no settings folder.
BString RecentProjectsPath();

// The list, most recent first. A missing or unreadable file is an empty
// list; lines that are not absolute paths, and repeats, are passed over.
std::vector<BString> RecentProjects();

// Puts path at the head of the list (moving it there if it is in it
// already) and drops what falls past the limit. A path that a line cannot
// hold (one with a line feed) is not kept.
WriteResult AddRecentProject(const char* path);

// Takes path out of the list.
WriteResult RemoveRecentProject(const char* path);

#endif // VILO_RECENT_PROJECTS_H
