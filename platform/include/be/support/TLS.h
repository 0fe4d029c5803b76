/*
 * Thread-local storage: a slot per thread, by index.
 */
#ifndef _BE_TLS_H
#define _BE_TLS_H

#include <BeBuild.h>
#include <SupportDefs.h>

#endif /* _BE_TLS_H */
