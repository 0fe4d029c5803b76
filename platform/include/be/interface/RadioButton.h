/*
 * BRadioButton: one of a group of choices, of which one is on.
 * The class is declared here by name; the kit does not provide it yet.
 */
#ifndef _RADIO_BUTTON_H
#define _RADIO_BUTTON_H

#include <BeBuild.h>
#include <Control.h>

class BRadioButton;

#endif /* _RADIO_BUTTON_H */
