/*
 * BStatable: what can be asked of a node or an entry's stat.
 */
#ifndef _STATABLE_H
#define _STATABLE_H

#include <BeBuild.h>
#include <SupportDefs.h>

#include <sys/types.h>
#include <sys/stat.h>

class BStatable;

#endif /* _STATABLE_H */
