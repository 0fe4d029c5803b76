/*
 * BList: an ordered list of pointers.
 */
#ifndef _BE_LIST_H
#define _BE_LIST_H

#include <BeBuild.h>
#include <SupportDefs.h>

class BList;

#endif /* _BE_LIST_H */
