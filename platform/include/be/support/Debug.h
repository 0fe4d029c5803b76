/*
 * Debugging aids, active when the program is built with DEBUG set to a non-zero value
 * (-DDEBUG=1) and empty otherwise:
 *   ASSERT(expression)            stops in debugger() with the file, line and expression
 *                                 when the expression is false
 *   ASSERT_WITH_MESSAGE(e, text)  the same, with a text of the program's own
 *   TRESPASS()                    stops: the program got where it never should
 *   DEBUGGER(text)                stops in debugger() with the text
 *   PRINT((format, ...))          printf() to standard output, note the double parentheses
 *   SERIAL_PRINT((format, ...))   the same to standard error (the platform's serial port)
 *   PRINT_OBJECT(object)          the object's name and its PrintToStream()
 *   TRACE(), SERIAL_TRACE()       the file, line and function
 *   DEBUG_ONLY(code)              the code itself
 *   SET_DEBUG_ENABLED(flag)       switches the output and the stops on and off at run time
 *   IS_DEBUG_ENABLED()            whether they are on (they are at start)
 * STATIC_ASSERT(expression) fails the compilation when the expression is false, whatever
 * DEBUG is.
 */
#ifndef _BE_DEBUG_H
#define _BE_DEBUG_H

#include <BeBuild.h>
#include <OS.h>
#include <SupportDefs.h>

#include <stdarg.h>
#include <stdio.h>
#include <malloc.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#ifndef DEBUG
#define DEBUG 0
#endif

#ifdef __cplusplus
extern "C" {
#endif

extern bool _rtDebugFlag;

bool _debugFlag(void);
bool _setDebugFlag(bool flag);
int _debugPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int _sPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int _xdebugPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int _debuggerAssert(const char* file, int line, const char* message);

#ifdef __cplusplus
}
#endif

#if DEBUG
#define SET_DEBUG_ENABLED(flag) _setDebugFlag(flag)
#define IS_DEBUG_ENABLED() _debugFlag()
#define SERIAL_PRINT(arguments) _sPrintf arguments
#define PRINT(arguments) _debugPrintf arguments
#define PRINT_OBJECT(object)          \
	do {                              \
		if (_rtDebugFlag) {           \
			PRINT(("%s\t", #object)); \
			(object).PrintToStream(); \
		}                             \
	} while (0)
#define TRACE() _debugPrintf("%s:%d: %s\n", __FILE__, __LINE__, __func__)
#define SERIAL_TRACE() _sPrintf("%s:%d: %s\n", __FILE__, __LINE__, __func__)
#define DEBUGGER(message)      \
	do {                       \
		if (_rtDebugFlag)      \
			debugger(message); \
	} while (0)
#define ASSERT(expression) \
	(!(expression) ? _debuggerAssert(__FILE__, __LINE__, #expression) : (int)0)
#define ASSERT_WITH_MESSAGE(expression, message) \
	(!(expression) ? _debuggerAssert(__FILE__, __LINE__, message) : (int)0)
#define TRESPASS() DEBUGGER("Should not be here")
#define DEBUG_ONLY(code) code
#else
#define SET_DEBUG_ENABLED(flag) (void)0
#define IS_DEBUG_ENABLED() 0
#define SERIAL_PRINT(arguments) (void)0
#define PRINT(arguments) (void)0
#define PRINT_OBJECT(object) (void)0
#define TRACE() (void)0
#define SERIAL_TRACE() (void)0
#define DEBUGGER(message) (void)0
#define ASSERT(expression) (void)0
#define ASSERT_WITH_MESSAGE(expression, message) (void)0
#define TRESPASS() (void)0
#define DEBUG_ONLY(code)
#endif

#ifdef __cplusplus
#define STATIC_ASSERT(expression) static_assert(expression, #expression)
#else
#define STATIC_ASSERT(expression) _Static_assert(expression, #expression)
#endif

#endif /* _BE_DEBUG_H */
