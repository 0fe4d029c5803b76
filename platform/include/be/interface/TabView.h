/*
 * BTabView and BTab: views shown one at a time, chosen by tabs.
 * The class is declared here by name; the kit does not provide it yet.
 */
#ifndef _TAB_VIEW_H
#define _TAB_VIEW_H

#include <BeBuild.h>
#include <View.h>

class BTab;
class BTabView;

#endif /* _TAB_VIEW_H */
