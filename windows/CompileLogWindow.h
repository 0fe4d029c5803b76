/*
 * the Compile log window (being built: only its frame and title so far).
 */
#ifndef VILO_COMPILE_LOG_WINDOW_H
#define VILO_COMPILE_LOG_WINDOW_H

#include <Window.h>

class CompileLogWindow : public BWindow {
public:
	CompileLogWindow(BRect frame);
	virtual ~CompileLogWindow();
};

#endif // VILO_COMPILE_LOG_WINDOW_H
