// The end of the workbench's process, or the hook that stands in for it.
#include "ProgramEnd.h"

#include <atomic>

#include <stdio.h>
#include <unistd.h>

namespace {

std::atomic<program_end_hook> sProgramEndHook(nullptr);

} // namespace


void
EndProgram(int status)
{
	fflush(NULL);
	program_end_hook hook = sProgramEndHook.load();
	if (hook != NULL) {
		hook(status);
		return;
	}
	_exit(status);
}


program_end_hook
SetProgramEndHook(program_end_hook hook)
{
	return sProgramEndHook.exchange(hook);
}
