/*
 * The messages that the workbench's windows send one another, with the names
 * of the fields they carry. Every sender and every receiver uses these names;
 * a window's own controls keep their codes beside the window.
 */
#ifndef VILO_MESSAGE_CODES_H
#define VILO_MESSAGE_CODES_H

#include <SupportDefs.h>

// To the Project window, once for each new source: lists kProjectFile.
inline constexpr uint32 kMsgAddProjectFile = 'adpf';
// To the main window (retitles it) and the Project window (sets its label):
// the project named in kProjectName is now the current one.
inline constexpr uint32 kMsgSetProject = 'spjt';
// To the Project window: empties the file list and resets the label. Carries
// kClearProjectList, which no receiver reads.
inline constexpr uint32 kMsgClearProjectList = 'cpjl';
// To a Compile log window the Compile command has just opened: read and show
// the project's compile.log.
inline constexpr uint32 kMsgLoadCompileLog = 'lcpl';
// From the input box to the Menu Creator that opened it: kInputBoxAnswer holds
// the text typed.
inline constexpr uint32 kMsgInputBoxAnswer = 'IBAN';
// From the Loading Projects tip, once it has closed, to the main window: the
// file panel comes to choose a project file.
inline constexpr uint32 kMsgChooseProjectFile = 'chpf';
// What every Okay button posts to its own window.
inline constexpr uint32 kMsgOkay = 'BOky';

inline constexpr char kProjectName[] = "ProjectName";
inline constexpr char kProjectFile[] = "ProjectFile";
inline constexpr char kClearProjectList[] = "CLEAR_PROJECT_LIST";
inline constexpr char kInputBoxAnswer[] = "IB_ANSWER";

#endif // VILO_MESSAGE_CODES_H
