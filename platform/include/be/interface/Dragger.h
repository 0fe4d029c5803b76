/*
 * BDragger: the handle by which a view is dragged out as a replicant.
 * The class is declared here by name; the kit does not provide it yet.
 */
#ifndef _DRAGGER_H
#define _DRAGGER_H

#include <BeBuild.h>
#include <Locker.h>
#include <List.h>
#include <View.h>

class BDragger;

#endif /* _DRAGGER_H */
