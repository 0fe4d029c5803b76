/*
 * Byte order: swapping values between the host's order and big or little endian.
 */
#ifndef _BYTE_ORDER_H
#define _BYTE_ORDER_H

#include <BeBuild.h>
#include <SupportDefs.h>
#include <TypeConstants.h>

#include <endian.h>

#endif /* _BYTE_ORDER_H */
