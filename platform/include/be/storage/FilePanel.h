/*
 * File panels. The kit has no file panel window; the header exists so that
 * programs that include it build, and gives the panel's modes and buttons.
 */
#ifndef _FILE_PANEL_H
#define _FILE_PANEL_H

#include <BeBuild.h>
#include <Entry.h>
#include <Directory.h>
#include <Node.h>
#include <sys/stat.h>

enum file_panel_mode {
	B_OPEN_PANEL,
	B_SAVE_PANEL
};

enum file_panel_button {
	B_CANCEL_BUTTON,
	B_DEFAULT_BUTTON
};

class BFilePanel;

#endif /* _FILE_PANEL_H */
