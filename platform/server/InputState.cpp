/*
 * What the interface kit tells of the person's input and of the workspaces: the desktop's
 * record of the last input, read without making a desktop where the program has none yet.
 */

#include <InterfaceDefs.h>

#include "server/Desktop.h"

#include <string.h>

using vkit::Desktop;


uint32
modifiers()
{
	uint32 modifiers = 0;
	if (Desktop* desktop = Desktop::Current())
		desktop->GetKeyboard(&modifiers, NULL, NULL);
	return modifiers;
}


status_t
get_key_info(key_info* info)
{
	if (info == NULL)
		return B_BAD_VALUE;
	memset(info, 0, sizeof(*info));
	if (Desktop* desktop = Desktop::Current())
		desktop->GetKeyboard(&info->modifiers, info->key_states, NULL);
	return B_OK;
}


bigtime_t
idle_time()
{
	// The program's start counts as the last input until there is one.
	static const bigtime_t sStart = system_time();
	bigtime_t last = 0;
	if (Desktop* desktop = Desktop::Current())
		desktop->GetKeyboard(NULL, NULL, &last);
	bigtime_t since = system_time() - (last > sStart ? last : sStart);
	return since > 0 ? since : 0;
}


rgb_color
keyboard_navigation_color()
{
	return ui_color(B_KEYBOARD_NAVIGATION_COLOR);
}


int32
count_workspaces()
{
	return 1;
}


void
set_workspace_count(int32)
{
	// One workspace is all this system offers a program.
}


int32
current_workspace()
{
	return 0;
}


void
activate_workspace(int32)
{
	// The only workspace is the current one.
}
