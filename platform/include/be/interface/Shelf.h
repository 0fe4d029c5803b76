/*
 * BShelf: a view that takes replicants dropped on it.
 * The class is declared here by name; the kit does not provide it yet.
 */
#ifndef _SHELF_H
#define _SHELF_H

#include <BeBuild.h>
#include <Handler.h>
#include <List.h>

class BShelf;

#endif /* _SHELF_H */
