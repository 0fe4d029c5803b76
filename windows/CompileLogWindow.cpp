// The Compile log window.
#include "CompileLogWindow.h"

#include <Alert.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <TextView.h>

#include "BuildDiagnostics.h"
#include "EditorCommand.h"
#include "MessageCodes.h"
#include "Placement.h"
#include "ProjectState.h"

#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The colours of the diagnostics.
const rgb_color kErrorColor = {204, 0, 0, 255};
const rgb_color kWarningColor = {184, 92, 0, 255};
const rgb_color kNoteColor = {120, 120, 120, 255};

// The longest piece of a line read at once: what a 4096-byte line buffer holds.
const size_t kChunkLength = 4095;

// Hands over the log line by line, a line longer than kChunkLength in pieces of that
// length, each with its length: a NUL byte in the log is part of the text, not its end.
template<class Handle>
void
ReadChunks(FILE* file, Handle handle)
{
	// chunk outlives the block, so a line that is cut at the end of one 65536-byte read is joined
	// with its rest from the next.
	std::vector<char> block(65536);
	std::string chunk;
	size_t got;
	while ((got = fread(block.data(), 1, block.size(), file)) > 0) {
		const char* next = block.data();
		const char* end = next + got;
		while (next < end) {
			// At least 1, since a full chunk is handed over and cleared below. A line of 10000
			// bytes, its line break included, comes as 4095, 4095 and 1810.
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


// The line of text that holds offset: its start and its end (before the line break).
void
LineAround(const char* text, int32 length, int32 offset, int32* start, int32* end)
{
	if (offset > length)
		offset = length;
	int32 from = offset;
	// An offset on a line break belongs to the line that it ends: in "ab\ncd" offset 2 gives 0 to
	// 2, and offset 3 gives 3 to 5.
	while (from > 0 && text[from - 1] != '\n')
		from--;
	const char* lineEnd = (const char*)memchr(text + offset, '\n', length - offset);
	*start = from;
	*end = lineEnd != NULL ? (int32)(lineEnd - text) : length;
}


// The project folder: the application directory, "projects", the project's name.
BString
ProjectFolder()
{
	CurrentProjectInfo project = CurrentProject();
	BString path(project.path);
	path << "/projects/" << project.name;
	return path;
}


void
ShowAlert(const BString& text)
{
	BAlert* alert =
		new BAlert("", text.String(), "Okay", NULL, NULL, B_WIDTH_AS_USUAL, B_WARNING_ALERT);
	// Without an invoker Go returns at once, so the log window's thread is not held up until the
	// alert is answered.
	alert->Go(NULL);
}

} // namespace


CompileLogTextView::CompileLogTextView(BRect frame, BRect textRect) :
	BTextView(frame, "Log", textRect, B_FOLLOW_ALL_SIDES, B_WILL_DRAW)
{
}


void
CompileLogTextView::KeyDown(const char* bytes, int32 numBytes)
{
	CompileLogWindow* window = dynamic_cast<CompileLogWindow*>(Window());
	if (window != NULL && numBytes == 1) {
		// The hook gets only the bytes, and the function keys share one value there; the key code
		// in the message tells F4 from the others.
		BMessage* message = Window()->CurrentMessage();
		int32 key = 0, modifiers = 0;
		if (message != NULL) {
			message->FindInt32("key", &key);
			message->FindInt32("modifiers", &modifiers);
		}
		if (bytes[0] == B_FUNCTION_KEY && key == B_F4_KEY) {
			window->SelectNextDiagnostic((modifiers & B_SHIFT_KEY) != 0);
			return;
		}
		int32 start, end;
		GetSelection(&start, &end);
		// On a line that opens nothing, Enter goes on to the text view and edits the text as
		// usual.
		if (bytes[0] == B_ENTER && window->OpenDiagnosticAt(start))
			return;
	}
	BTextView::KeyDown(bytes, numBytes);
}


void
CompileLogTextView::MouseDown(BPoint where)
{
	// A message without these fields counts as a single click, which opens nothing.
	int32 clicks = 1, buttons = B_PRIMARY_MOUSE_BUTTON;
	BMessage* message = Window()->CurrentMessage();
	if (message != NULL) {
		message->FindInt32("clicks", &clicks);
		message->FindInt32("buttons", &buttons);
	}
	BTextView::MouseDown(where);
	CompileLogWindow* window = dynamic_cast<CompileLogWindow*>(Window());
	if (window != NULL && clicks == 2 && buttons == B_PRIMARY_MOUSE_BUTTON)
		window->OpenDiagnosticAt(OffsetAt(where));
}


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
	txvLog = new CompileLogTextView(BRect(2, 2, bounds.right - 2, bounds.bottom - 2),
		BRect(0, 0, bounds.right, bounds.bottom));
	txvLog->SetWordWrap(true);
	txvLog->MakeEditable(true);
	// Without this a colour set for one line would apply to the whole text.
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


// The view has to be empty before this runs, because the text goes in at the selection and
// _MarkDiagnostics counts its offsets from the start of the view.
void
CompileLogWindow::_LoadLog()
{
	BString path = ProjectFolder();
	path << "/compile.log";

	std::string text;
	FILE* log = fopen(path.String(), "r");
	if (log == NULL) {
		txvLog->Insert("ERROR: Loading Log File.\n");
	} else {
		// A line longer than the buffer comes in several chunks, each printed on its own.
		ReadChunks(log, [&text](const std::string& chunk) {
			// Printed by design: part of what the workbench says on standard output.
			fwrite(chunk.data(), 1, chunk.size(), stdout);
			// This extra line break goes to standard output only; a chunk that ends a line brings
			// its own.
			fputc('\n', stdout);
			// The view holds text: a NUL byte is shown as the replacement character, and
			// what follows it, the line's end too, stays.
			size_t start = 0;
			for (size_t nul; (nul = chunk.find('\0', start)) != std::string::npos;
				 start = nul + 1) {
				text.append(chunk, start, nul - start);
				// U+FFFD takes three bytes in place of one, so offsets in the view can differ from
				// those in compile.log.
				text += "\xEF\xBF\xBD";
			}
			text.append(chunk, start, std::string::npos);
		});
		fclose(log);
	}
	// A log that cannot be opened and an empty one both end here, without a summary, so neither is
	// reported as a build that succeeded.
	if (text.empty()) {
		txvLog->Insert(text.data(), (int32)text.size());
		return;
	}
	BuildSummary summary;
	// Lines are counted in the joined text, not chunk by chunk, so one longer than 4095 bytes is
	// still counted once.
	for (size_t start = 0; start < text.size();) {
		size_t end = text.find('\n', start);
		if (end == std::string::npos)
			end = text.size();
		CountLine(text.data() + start, end - start, &summary);
		start = end + 1;
	}
	BString heading = SummaryText(summary);
	heading << "\n";
	// The heading's length is where the log starts: "2 errors, 1 warning" and its line break take
	// 20 bytes, so marking begins at 20.
	text.insert(0, heading.String(), heading.Length());
	txvLog->Insert(text.data(), (int32)text.size());
	_MarkDiagnostics(heading.Length());
}


void
CompileLogWindow::_MarkDiagnostics(int32 logStart)
{
	// This pointer is used through the whole loop, which therefore may restyle the text but not
	// edit it.
	const char* text = txvLog->Text();
	int32 length = txvLog->TextLength();
	BFont underlined;
	underlined.SetFace(B_UNDERSCORE_FACE);
	int32 firstError = -1, firstErrorEnd = -1;
	for (int32 start = logStart; start < length;) {
		const char* lineEnd = (const char*)memchr(text + start, '\n', length - start);
		int32 end = lineEnd != NULL ? (int32)(lineEnd - text) : length;
		Diagnostic diagnostic;
		if (ParseDiagnostic(text + start, end - start, &diagnostic)) {
			const rgb_color& color = diagnostic.kind == kDiagnosticError ? kErrorColor
				: diagnostic.kind == kDiagnosticWarning                  ? kWarningColor
																		 : kNoteColor;
			txvLog->SetFontAndColor(start, end, NULL, 0, &color);
			// A line such as "collect2: error: ..." has no place: both ends are 0 and nothing is
			// underlined.
			if (diagnostic.placeEnd > diagnostic.placeStart) {
				txvLog->SetFontAndColor(start + (int32)diagnostic.placeStart,
					start + (int32)diagnostic.placeEnd, &underlined, B_FONT_FACE);
			}
			if (diagnostic.kind == kDiagnosticError && firstError < 0) {
				firstError = start;
				firstErrorEnd = end;
			}
		}
		start = end + 1;
	}
	// From the top, where the summary is, as far down as the first error needs.
	txvLog->ScrollToOffset(0);
	if (firstError >= 0) {
		txvLog->Select(firstError, firstErrorEnd);
		txvLog->ScrollToSelection();
	} else {
		// With the caret on the summary line, F4 goes to the first diagnostic.
		txvLog->Select(0, 0);
	}
}


bool
CompileLogWindow::OpenDiagnosticAt(int32 offset)
{
	// The line is parsed afresh from the view, as the user may have edited the text since it was
	// marked.
	int32 start, end;
	LineAround(txvLog->Text(), txvLog->TextLength(), offset, &start, &end);
	Diagnostic diagnostic;
	if (!ParseDiagnostic(txvLog->Text() + start, end - start, &diagnostic)
		|| diagnostic.file.empty())
		return false;

	std::string file = diagnostic.file;
	if (file[0] != '/')
		file = std::string(ProjectFolder().String()) + "/" + file;
	struct stat info;
	if (stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
		BString text;
		text << "Could not find " << diagnostic.file.c_str() << ".";
		ShowAlert(text);
		// The line is a diagnostic even if its file is gone; true keeps Enter from being typed
		// into the log.
		return true;
	}
	std::string program;
	status_t status = OpenInEditor(file, diagnostic.line, diagnostic.column, &program);
	if (status != B_OK) {
		BString text;
		text << "Could not start the editor " << program.c_str() << ".\n\n"
			 << _vkit_status_string(status);
		ShowAlert(text);
	}
	return true;
}


void
CompileLogWindow::SelectNextDiagnostic(bool backwards)
{
	const char* text = txvLog->Text();
	int32 length = txvLog->TextLength();
	int32 selStart, selEnd;
	txvLog->GetSelection(&selStart, &selEnd);
	int32 lineStart, lineEnd;
	LineAround(text, length, selStart, &lineStart, &lineEnd);
	// Every line once, from the one after (or before) the current, round the end.
	int32 start = lineStart;
	// The step comes before the test, so the current line is tried last: if it is the only
	// diagnostic it is selected again, and with none the loop ends there with the selection
	// unchanged.
	do {
		if (!backwards) {
			const char* next = (const char*)memchr(text + start, '\n', length - start);
			start = next != NULL ? (int32)(next - text) + 1 : 0;
		} else {
			// One back from a line's start is the previous line's break, and the loop finds that
			// line's start from there: in "a\nb\nc" 4 goes to 3, then to 2. From 0 it goes round
			// to the last line.
			start = start == 0 ? length : start - 1;
			while (start > 0 && text[start - 1] != '\n')
				start--;
		}
		int32 end;
		LineAround(text, length, start, &start, &end);
		Diagnostic diagnostic;
		if (ParseDiagnostic(text + start, end - start, &diagnostic)) {
			txvLog->Select(start, end);
			txvLog->ScrollToSelection();
			return;
		}
	} while (start != lineStart);
}
