/*
 * BCursor: the shape of the mouse pointer.
 */
#ifndef _CURSOR_H
#define _CURSOR_H

#include <BeBuild.h>
#include <InterfaceDefs.h>
#include <Archivable.h>

class BCursor;

#endif /* _CURSOR_H */
