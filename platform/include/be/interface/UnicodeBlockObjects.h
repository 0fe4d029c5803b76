/*
 * The Unicode blocks that a font covers, as the font calls take them.
 */
#ifndef _UNICODE_BLOCK_OBJECTS_H
#define _UNICODE_BLOCK_OBJECTS_H

#include <BeBuild.h>
#include <Font.h>

#endif /* _UNICODE_BLOCK_OBJECTS_H */
