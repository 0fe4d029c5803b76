/*
 * BQuery: queries on the attributes of a volume's files.
 */
#ifndef _QUERY_H
#define _QUERY_H

#include <BeBuild.h>
#include <SupportDefs.h>
#include <EntryList.h>
#include <OS.h>

#include <limits.h>

class BQuery;

#endif /* _QUERY_H */
