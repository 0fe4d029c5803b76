/*
 * BBufferIO: a buffer in front of another BPositionIO.
 */
#ifndef _BUFFER_IO_H
#define _BUFFER_IO_H

#include <BeBuild.h>
#include <DataIO.h>

class BBufferIO;

#endif /* _BUFFER_IO_H */
