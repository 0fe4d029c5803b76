/*
 * The Compile log window: the output of the last build of the current project. It reads
 * the project's compile.log once, when told to ('lcpl'), and shows the whole text; a later
 * compile opens another window.
 */
#ifndef VILO_COMPILE_LOG_WINDOW_H
#define VILO_COMPILE_LOG_WINDOW_H

#include <View.h>
#include <Window.h>

class BTextView;

class CompileLogView : public BView {
public:
	CompileLogView(BRect frame);
	virtual ~CompileLogView();
};

class CompileLogWindow : public BWindow {
public:
	CompileLogWindow(BRect frame);
	virtual ~CompileLogWindow();
	virtual void MessageReceived(BMessage* message);
	virtual bool QuitRequested();

	void InitWindow();

private:
	void _LoadLog();

	CompileLogView* ptrCompileLogView;
	BTextView* txvLog;
};

#endif // VILO_COMPILE_LOG_WINDOW_H
