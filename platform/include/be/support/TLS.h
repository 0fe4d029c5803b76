/*
 * Thread-local storage: tls_allocate() gives an index, and every thread has its own slot of
 * that index, NULL until the thread sets it. There are TLS_MAX_KEYS indexes in all;
 * tls_allocate() gives B_NO_MEMORY once they are taken. An index that was not allocated reads
 * as NULL and ignores writes.
 */
#ifndef _BE_TLS_H
#define _BE_TLS_H

#include <BeBuild.h>
#include <SupportDefs.h>

#define TLS_MAX_KEYS 128

#ifdef __cplusplus
extern "C" {
#endif

int32 tls_allocate(void);
void* tls_get(int32 index);
void** tls_address(int32 index);
void tls_set(int32 index, void* value);

#ifdef __cplusplus
}
#endif

#endif /* _BE_TLS_H */
