/*
 * The alerts that several windows show around the project files, and Save
 * Project itself, which the main window and the New Project dialog share.
 * Each alert waits for its answer on the calling thread.
 */
#ifndef VILO_PROJECT_ALERTS_H
#define VILO_PROJECT_ALERTS_H

#include "WriteResult.h"

// A file could not be written: empty title, "Could not write %s.\n\n%s",
// one button "Okay", the information icon. Does nothing for a success.
// Answers whether it failed.
bool ShowWriteFailure(const WriteResult& result);

// A file could not be opened as a project: empty title, "Could not open
// %s.\n\n%s" with the file and what is wrong, one button "Okay".
void ShowOpenFailure(const char* path, const char* problem);

// "You have to create a Project first before you can Save." with "Okay".
void ShowNoProjectAlert();

// Save Project: with no project the alert above and nothing written;
// otherwise the project file of the current project (all nine lines),
// a failure shown with ShowWriteFailure. Answers whether the file was written.
bool SaveCurrentProject();

#endif // VILO_PROJECT_ALERTS_H
