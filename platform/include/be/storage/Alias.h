/*
 * Aliases of entries, flattened into data.
 */
#ifndef _ALIAS_H
#define _ALIAS_H

#include <BeBuild.h>
#include <SupportDefs.h>

#endif /* _ALIAS_H */
