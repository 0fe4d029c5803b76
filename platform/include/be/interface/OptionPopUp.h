/*
 * BOptionPopUp: options offered in a pop-up menu.
 * The class is declared here by name; the kit does not provide it yet.
 */
#ifndef _OPTION_POP_UP_H
#define _OPTION_POP_UP_H

#include <BeBuild.h>
#include <OptionControl.h>

class BOptionPopUp;

#endif /* _OPTION_POP_UP_H */
