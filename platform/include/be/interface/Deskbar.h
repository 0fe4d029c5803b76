/*
 * BDeskbar: the desktop's bar of running programs and replicants.
 * The class is declared here by name; the kit does not provide it yet.
 */
#ifndef _DESKBAR_H
#define _DESKBAR_H

#include <BeBuild.h>
#include <Rect.h>

class BDeskbar;

#endif /* _DESKBAR_H */
