/*
 * BOutlineListView: a list whose items nest and fold.
 * The class is declared here by name; the kit does not provide it yet.
 */
#ifndef _OUTLINE_LIST_VIEW_H
#define _OUTLINE_LIST_VIEW_H

#include <BeBuild.h>
#include <ListView.h>

class BOutlineListView;

#endif /* _OUTLINE_LIST_VIEW_H */
