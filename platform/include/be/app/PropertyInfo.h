/*
 * BPropertyInfo: the properties a handler answers scripting messages about.
 */
#ifndef _PROPERTY_INFO_H
#define _PROPERTY_INFO_H

#include <BeBuild.h>
#include <SupportDefs.h>
#include <Flattenable.h>
#include <TypeConstants.h>

class BPropertyInfo;

#endif /* _PROPERTY_INFO_H */
