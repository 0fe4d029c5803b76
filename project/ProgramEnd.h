/*
 * The end of the workbench's process. The Properties window ends the program
 * when it goes: standard output is flushed and the process ends at once,
 * without the destructors of globals that other windows' threads may still
 * read.
 *
 * A program that hosts the workbench's windows without being ended by them
 * (a test, say) installs a hook instead: EndProgram then only hands it the
 * status and returns, and the program goes on as usual.
 */
#ifndef VILO_PROGRAM_END_H
#define VILO_PROGRAM_END_H

typedef void (*program_end_hook)(int status);

// Flushes standard output and ends the process with status, or calls the
// hook when one is installed and returns.
void EndProgram(int status);

// NULL restores the real end. Answers the hook it replaces.
program_end_hook SetProgramEndHook(program_end_hook hook);

#endif // VILO_PROGRAM_END_H
