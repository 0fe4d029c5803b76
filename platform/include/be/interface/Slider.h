/*
 * BSlider: a control whose value is set by dragging a thumb along a bar.
 * The class is declared here by name; the kit does not provide it yet.
 */
#ifndef _SLIDER_H
#define _SLIDER_H

#include <BeBuild.h>
#include <Control.h>

class BSlider;

#endif /* _SLIDER_H */
