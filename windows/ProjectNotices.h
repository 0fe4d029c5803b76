/*
 * What the windows are told when the current project changes: the same
 * notices for a new project, an opened one and a closed one. Notices go
 * through messengers and direct calls lock their window first, so a window
 * that has ended is never touched.
 */
#ifndef VILO_PROJECT_NOTICES_H
#define VILO_PROJECT_NOTICES_H

// Lists the project's three sources in the Project window: one 'adpf' each,
// with kProjectFile N.cpp, NWindow.cpp and NView.cpp, in that order.
void ListProjectSources(const char* name);

// 'spjt' with the name in kProjectName to the main window (it retitles
// itself), then to the Project window (its label); then the Properties
// window shows the window object of that name.
void ShowProjectName(const char* name);

#endif // VILO_PROJECT_NOTICES_H
