/*
 * BColorControl: a control for choosing a colour.
 * The class is declared here by name; the kit does not provide it yet.
 */
#ifndef _COLOR_CONTROL_H
#define _COLOR_CONTROL_H

#include <BeBuild.h>
#include <Control.h>

class BColorControl;

#endif /* _COLOR_CONTROL_H */
