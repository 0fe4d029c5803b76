/*
 * The debugging interface of the kernel kit. A debugger on this system attaches with the
 * system's own means (gdb, ptrace), so the calls that install a team debugger or set break
 * and watch points give B_UNSUPPORTED. wait_for_debugger() waits until a debugger has
 * attached to the program.
 */
#ifndef _DEBUGGER_H
#define _DEBUGGER_H

#include <BeBuild.h>
#include <OS.h>
#include <SupportDefs.h>
#include <image.h>

#include <signal.h>

#ifdef __cplusplus
extern "C" {
#endif

port_id install_default_debugger(port_id debuggerPort);
port_id install_team_debugger(team_id team, port_id debuggerPort);
status_t remove_team_debugger(team_id team);
status_t debug_thread(thread_id thread);
void wait_for_debugger(void);
status_t set_debugger_breakpoint(void* address);
status_t clear_debugger_breakpoint(void* address);
status_t set_debugger_watchpoint(void* address, uint32 type, int32 length);
status_t clear_debugger_watchpoint(void* address);

#ifdef __cplusplus
}
#endif

#endif /* _DEBUGGER_H */
