/*
 * The errors of the Translation Kit.
 */
#ifndef _TRANSLATION_ERRORS_H
#define _TRANSLATION_ERRORS_H

#include <BeBuild.h>
#include <Errors.h>

// B_NOT_INITIALIZED, the third, is B_NO_INIT (Errors.h).
enum {
	B_NO_TRANSLATOR = B_TRANSLATION_ERROR_BASE,
	B_ILLEGAL_DATA
};

#endif /* _TRANSLATION_ERRORS_H */
