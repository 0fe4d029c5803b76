/*
 * The Compile log window: the output of the last build of the current project. It reads
 * the project's compile.log once, when told to ('lcpl'), and shows the whole text; a later
 * compile opens another window.
 *
 * Above the log a summary line ("2 errors, 1 warning", "Build succeeded"); each diagnostic of
 * the compilers is marked (errors red, warnings dark orange, notes grey, the file and line
 * underlined) and the first error is selected. Enter or a double click on a diagnostic opens
 * its file at its line in the user's editor (the file's path taken from the project folder);
 * F4 and Shift+F4 select the next and the previous diagnostic.
 */
#ifndef VILO_COMPILE_LOG_WINDOW_H
#define VILO_COMPILE_LOG_WINDOW_H

#include <TextView.h>
#include <View.h>
#include <Window.h>

class CompileLogWindow;

class CompileLogView : public BView {
public:
	CompileLogView(BRect frame);
	virtual ~CompileLogView();
};

// The log's text view: the keys and the double click that go to a diagnostic.
class CompileLogTextView : public BTextView {
public:
	CompileLogTextView(BRect frame, BRect textRect);
	virtual void KeyDown(const char* bytes, int32 numBytes);
	virtual void MouseDown(BPoint where);
};

class CompileLogWindow : public BWindow {
public:
	CompileLogWindow(BRect frame);
	virtual ~CompileLogWindow();
	virtual void MessageReceived(BMessage* message);
	virtual bool QuitRequested();

	void InitWindow();

	// Opens the diagnostic on the line that holds offset in the user's editor; answers
	// whether that line is a diagnostic.
	bool OpenDiagnosticAt(int32 offset);
	// Selects the next (or the previous) diagnostic after the selection, round the end.
	void SelectNextDiagnostic(bool backwards);

private:
	void _LoadLog();
	void _MarkDiagnostics(int32 logStart);

	CompileLogView* ptrCompileLogView;
	BTextView* txvLog;
};

#endif // VILO_COMPILE_LOG_WINDOW_H
