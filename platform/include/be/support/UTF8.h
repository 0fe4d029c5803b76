/*
 * Conversion between UTF-8 and other character encodings.
 */
#ifndef _BE_UTF8_H
#define _BE_UTF8_H

#include <BeBuild.h>
#include <InterfaceDefs.h>
#include <SupportDefs.h>

#endif /* _BE_UTF8_H */
