// The Compile log window.
#include "CompileLogWindow.h"

#include <InterfaceDefs.h>
#include <Message.h>
#include <TextView.h>

#include "MessageCodes.h"
#include "Placement.h"
#include "ProjectState.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The longest piece of a line read at once: what a 4096-byte line buffer holds.
const size_t kChunkLength = 4095;

// Hands over the log line by line, a line longer than kChunkLength in pieces of that
// length, each with its length: a NUL byte in the log is part of the text, not its end.
template<class Handle>
void
ReadChunks(FILE* file, Handle handle)
{
	std::vector<char> block(65536);
	std::string chunk;
	size_t got;
	while ((got = fread(block.data(), 1, block.size(), file)) > 0) {
		const char* next = block.data();
		const char* end = next + got;
		while (next < end) {
			size_t length = std::min(kChunkLength - chunk.size(), (size_t)(end - next));
			const char* lineEnd = (const char*)memchr(next, '\n', length);
			if (lineEnd != NULL)
				length = lineEnd - next + 1;
			chunk.append(next, length);
			next += length;
			if (lineEnd != NULL || chunk.size() == kChunkLength) {
				handle(chunk);
				chunk.clear();
			}
		}
	}
	if (!chunk.empty())
		handle(chunk);
}

} // namespace


CompileLogView::CompileLogView(BRect frame) :
	BView(frame, "CompileLogView", B_FOLLOW_ALL_SIDES, B_WILL_DRAW)
{
	SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
}


CompileLogView::~CompileLogView()
{
}


CompileLogWindow::CompileLogWindow(BRect frame) :
	BWindow(frame, "Compile Log", B_TITLED_WINDOW, B_NOT_RESIZABLE, B_CURRENT_WORKSPACE)
{
	InitWindow();
	TopOfScreen(this, kCompileLogRow);
	Show();
}


CompileLogWindow::~CompileLogWindow()
{
}


void
CompileLogWindow::InitWindow()
{
	BRect bounds = Bounds();
	txvLog = new BTextView(BRect(2, 2, bounds.right - 2, bounds.bottom - 2), "Log",
		BRect(0, 0, bounds.right, bounds.bottom), B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
	txvLog->SetWordWrap(true);
	txvLog->MakeEditable(true);
	txvLog->SetStylable(true);

	ptrCompileLogView = new CompileLogView(bounds);
	AddChild(ptrCompileLogView, ChildAt(0));
	ptrCompileLogView->AddChild(txvLog);
}


void
CompileLogWindow::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kMsgLoadCompileLog:
			_LoadLog();
			break;
		default:
			BWindow::MessageReceived(message);
	}
}


bool
CompileLogWindow::QuitRequested()
{
	return true;
}


void
CompileLogWindow::_LoadLog()
{
	CurrentProjectInfo project = CurrentProject();
	BString path(project.path);
	path << "/projects/" << project.name << "/compile.log";

	std::string text;
	FILE* log = fopen(path.String(), "r");
	if (log == NULL) {
		txvLog->Insert("ERROR: Loading Log File.\n");
	} else {
		// A line longer than the buffer comes in several chunks, each printed on its own.
		ReadChunks(log, [&text](const std::string& chunk) {
			// Printed by design: part of what the workbench says on standard output.
			fwrite(chunk.data(), 1, chunk.size(), stdout);
			fputc('\n', stdout);
			// The view holds text: a NUL byte is shown as the replacement character, and
			// what follows it, the line's end too, stays.
			size_t start = 0;
			for (size_t nul; (nul = chunk.find('\0', start)) != std::string::npos;
				 start = nul + 1) {
				text.append(chunk, start, nul - start);
				text += "\xEF\xBF\xBD";
			}
			text.append(chunk, start, std::string::npos);
		});
		fclose(log);
	}
	txvLog->Insert(text.data(), (int32)text.size());
}
