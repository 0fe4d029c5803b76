/* The functions behind Debug.h's macros. */

#include <Debug.h>

// One flag, on at the start, switches _debugPrintf() and _sPrintf() through Print(), while
// _xdebugPrintf() prints regardless of it. A failed assertion goes to debugger() and ignores the
// flag too.
bool _rtDebugFlag = true;

namespace {

int
Print(FILE* stream, const char* format, va_list arguments)
{
	if (!_rtDebugFlag)
		return 0;
	int written = vfprintf(stream, format, arguments);
	// Flushed at once so that the text is out even if the program crashes next.
	fflush(stream);
	return written;
}

} // namespace


bool
_debugFlag(void)
{
	return _rtDebugFlag;
}


bool
_setDebugFlag(bool flag)
{
	// The old value is returned so that a caller can restore it.
	bool previous = _rtDebugFlag;
	_rtDebugFlag = flag;
	return previous;
}


int
_debugPrintf(const char* format, ...)
{
	va_list arguments;
	va_start(arguments, format);
	int written = Print(stdout, format, arguments);
	va_end(arguments);
	return written;
}


int
_sPrintf(const char* format, ...)
{
	va_list arguments;
	va_start(arguments, format);
	int written = Print(stderr, format, arguments);
	va_end(arguments);
	return written;
}


int
_xdebugPrintf(const char* format, ...)
{
	va_list arguments;
	va_start(arguments, format);
	int written = vfprintf(stdout, format, arguments);
	fflush(stdout);
	va_end(arguments);
	return written;
}


int
_debuggerAssert(const char* file, int line, const char* message)
{
	char text[1024];
	// Longer messages are cut to fit, with the ending zero kept.
	snprintf(text, sizeof(text), "Assert failed: File: %s, Line: %d. %s", file, line, message);
	debugger(text);
	return 0;
}
