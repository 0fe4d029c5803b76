/*
 * BSymLink: a symbolic link.
 */
#ifndef _SYM_LINK_H
#define _SYM_LINK_H

#include <BeBuild.h>
#include <Node.h>

#include <sys/types.h>

class BSymLink;

#endif /* _SYM_LINK_H */
