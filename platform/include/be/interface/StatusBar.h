/*
 * BStatusBar: a bar that shows the progress of a task.
 * The class is declared here by name; the kit does not provide it yet.
 */
#ifndef _STATUS_BAR_H
#define _STATUS_BAR_H

#include <BeBuild.h>
#include <View.h>

class BStatusBar;

#endif /* _STATUS_BAR_H */
